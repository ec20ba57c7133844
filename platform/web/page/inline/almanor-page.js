"use strict";
// The page around Almanor: the screen's place and its device pixels, the keys (a keyboard's,
// a phone's text, the on-screen keys), the text mirror and what is told to screen readers,
// the speaker, the printer, the maps fetched as the program looks for them, loading and its
// failures, and the service worker that keeps the site for use offline. The program calls
// these through Module.page (see BrowserPage.cpp); the hooks let a test or an embedding page
// watch frames and take over the print dialog.

// The key event state bits, as KeyTranslation.h numbers them.
const KeyState = { Shift: 1, Ctrl: 2, Alt: 4, Meta: 8, CapsLock: 16, NumLock: 32 };
// The screen's shape, as ScreenArea.h has it; the page chooses where its panel goes by it.
const ScreenShape = { width: 4, height: 3 };
// The panel goes beside the screen when this much width is left over, or below it when
// this much height is; otherwise it is a bar over the screen's top that hides.
const PanelWidth = 200;
const BarHeight = 56;
const TouchKeysHeight = 120;
const BarShownMilliseconds = 5000;
// Tone changes are heard this long after the program makes them, so that each lands in
// the audio stream at its own moment, late calls included.
const ToneLatencySeconds = 0.05;
const ToneVolume = 0.08;
const ToneLogSize = 256;
// After this long without a tone the audio device is let go, as the desktop closes its own.
const SilenceBeforeSuspendSeconds = 0.5;
// The field the keys go to holds this, so that a phone's Backspace always has something to
// delete and sends an event.
const TypingSentinel = "\u00a0";
// Key values of keyboards that compose: their compositions are taken when finished. Others
// (a phone's keyboard, which composes each word) are taken as they are typed.
const ComposingKeys = new Set(["Dead", "Process"]);
// A download that brings nothing for this long has stalled.
const StallMilliseconds = 30_000;
const FetchPatienceMilliseconds = 20_000;
const HighlightStart = "\u0001", HighlightEnd = "\u0002";

const Messages = {
  fromDisk: "Almanor cannot start from a file opened on this computer: browsers do not let such a page " +
            "load its program. Serve the folder over http (for example with \"python3 -m http.server\" in " +
            "it) and open the address it gives, or open the page where it is published.",
  noWebAssembly: "This browser cannot run Almanor: it lacks WebAssembly. Current versions of Chromium, " +
                 "Chrome, Edge, Firefox and Safari have it (it may be switched off in this browser's settings).",
  noScript: "Almanor could not load its program script (almanor.js). Check the connection and reload the " +
            "page; if this stays, the site lacks the file.",
  noProgram: (why) => `Almanor could not load its program (almanor.wasm): ${why}. Check the connection ` +
                      "and reload the page; if this stays, the site lacks the file.",
  stalled: "Loading Almanor has stalled: nothing arrived for half a minute. Check the connection and " +
           "reload the page.",
  stopped: (why) => `Almanor stopped because of an error (${why}). Reload the page to start it again.`,
  ended: "Almanor has ended. Start again with the button Start again.",
};

// The largest number of device pixels, at most n, whose length in CSS pixels browsers lay
// out exactly (in 64ths and 60ths of a pixel): a box of another length is resampled to
// device pixels, and the screen's pixels with it.
function isExact(pixels, ratio) {
  return [64, 60].every((units) => {
    const length = (pixels / ratio) * units;
    return Math.abs(length - Math.round(length)) < 1e-6;
  });
}

function exactPixels(n, ratio) {
  for (let pixels = n; pixels > n - 64 && pixels > 0; --pixels) if (isExact(pixels, ratio)) return pixels;
  return n;
}

// The smallest number of device pixels whose multiples are all laid out exactly.
function exactStep(ratio) {
  for (let pixels = 1; pixels < 64; ++pixels) if (isExact(pixels, ratio)) return pixels;
  return 1;
}

class AlmanorPage {
  static start(doc) {
    const page = new AlmanorPage(doc);
    window.almanor = page;
    page.load();
    return page;
  }

  constructor(doc) {
    this.doc = doc;
    const byId = (id) => doc.getElementById(id);
    this.pageBox = byId("page");
    this.room = byId("room");
    this.panel = byId("panel");
    this.canvas = byId("screen");
    this.context = this.canvas.getContext("2d", { alpha: false, willReadFrequently: true });
    this.typing = byId("typing");
    this.loading = byId("loading");
    this.progressBar = byId("progress");
    this.percent = byId("percent");
    this.failure = byId("failure");
    this.mirror = byId("screen-text");
    this.announcer = byId("announcer");
    this.touchKeys = byId("touch-keys");
    this.keysButton = byId("keys-button");
    this.startAgain = byId("start-again");
    this.printFrame = null;
    this.printLink = byId("last-print");
    this.connected = false;
    this.state = 0;
    this.lastKey = "";
    this.composing = false;
    this.liveComposition = false;
    this.wake = null;
    this.programWaiting = false;
    this.settling = false;
    this.menuReached = false;
    this.ended = false;
    this.failed = false;
    this.frameAllVisible = false;
    this.image = null;
    this.roomPixels = { x: 0, y: 0, width: 0, height: 0, ratio: 1 };
    this.canvasOrigin = { x: 0, y: 0 };
    this.cursor = null;
    this.cursorAt = null;
    this.screenFocus = this.canvas;
    this.audio = null;
    this.silenceTimer = null;
    this.toneLog = [];
    this.announcements = [];
    this.toldNow = null;
    this.fetched = [];
    this.sizes = { program: Number(this.loading.dataset.programBytes), script: Number(this.loading.dataset.scriptBytes) };
    this.loaded = 0;
    this.hooks = {
      // Called after each paint: (milliseconds, rgba, width, height).
      frame: null,
      // Opens the print dialog for one job: (print window, the job's text).
      printDialog: (printWindow) => {
        printWindow.focus();
        printWindow.print();
      },
    };
    this.listen();
    this.touchKeys.hidden = !window.matchMedia("(pointer: coarse)").matches;
    this.keysButton.setAttribute("aria-pressed", String(!this.touchKeys.hidden));
    this.resetTyping();
    this.layout();
    this.focusScreen();
    this.showBarAWhile();
  }

  // Over the screen, the bar shows itself at first and after the end, else when pointed at
  // or focused.
  showBarAWhile() {
    this.pageBox.classList.add("showing");
    setTimeout(() => {
      if (!this.ended) this.pageBox.classList.remove("showing");
    }, BarShownMilliseconds);
  }

  listen() {
    const doc = this.doc;
    doc.addEventListener("keydown", (event) => this.onKeyDown(event));
    doc.addEventListener("keyup", (event) => this.noteState(event));
    doc.addEventListener("pointerdown", (event) => {
      this.noteState(event);
      this.startAudio();
    });
    doc.addEventListener("pointermove", (event) => this.noteState(event), { passive: true });
    this.typing.addEventListener("input", () => {
      if (!this.composing || this.liveComposition) this.takeTyping();
    });
    this.typing.addEventListener("compositionstart", () => {
      this.composing = true;
      this.liveComposition = !ComposingKeys.has(this.lastKey);
    });
    this.typing.addEventListener("compositionend", () => {
      this.composing = false;
      this.takeTyping();
    });
    this.typing.addEventListener("select", () => this.caretToEnd());
    for (const element of [this.canvas, this.typing])
      element.addEventListener("focus", () => { this.screenFocus = element; });
    // A mouse or pen on the screen gives the canvas the focus: the field's caret would keep
    // the page drawing twice a second. A touch leaves it to the field.
    this.typing.addEventListener("pointerdown", (event) => {
      if (event.pointerType === "touch") return;
      event.preventDefault();
      this.canvas.focus({ preventScroll: true });
    });
    const relayout = () => this.scheduleLayout();
    window.addEventListener("resize", relayout);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", relayout);
    doc.addEventListener("fullscreenchange", relayout);
    this.watchPixelRatio();
    doc.getElementById("full-screen").addEventListener("click", () => this.fullScreen());
    this.keysButton.addEventListener("click", () => this.toggleTouchKeys());
    this.startAgain.addEventListener("click", () => window.location.reload());
    for (const key of this.touchKeys.querySelectorAll("button")) {
      // The focus stays on the screen, and with it a phone's keyboard.
      key.addEventListener("pointerdown", (event) => event.preventDefault());
      key.addEventListener("click", () => this.pressKey(key.dataset.code));
    }
    this.printLink.addEventListener("click", () => this.focusScreen());
    // Pointed at, the bar over the screen shows itself.
    this.pageBox.addEventListener("pointermove", (event) => {
      if (event.pointerType === "mouse" && !this.ended) this.pageBox.classList.toggle("showing", event.clientY < BarHeight);
    });
  }

  // ---- loading

  load() {
    if (window.location.protocol === "file:") return this.fail(Messages.fromDisk);
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return this.fail(Messages.noWebAssembly);
    window.Module = {
      page: this,
      instantiateWasm: (imports, receive) => {
        this.instantiate(imports).then((instance) => receive(instance),
                                       (error) => this.fail(Messages.noProgram(error.message)));
        return {};
      },
      onRuntimeInitialized: () => {
        this.connected = true;
        this.loading.hidden = true;
      },
      onAbort: (what) => this.fail(Messages.stopped(what)),
      print: () => {},
      printErr: (text) => console.warn(text),
    };
    const script = this.doc.createElement("script");
    script.src = "almanor.js";
    script.onerror = () => this.fail(Messages.noScript);
    script.onload = () => this.noteLoaded(this.sizes.script);
    this.doc.body.appendChild(script);
    window.addEventListener("error", (event) => {
      if (/almanor/.test(event.filename || "")) this.fail(Messages.stopped(event.message));
    });
  }

  // The program, read with its progress shown.
  async instantiate(imports) {
    let response;
    try {
      response = await fetch("almanor.wasm");
    } catch (error) {
      throw new Error("the network could not be reached");
    }
    if (!response.ok) throw new Error(`the site answered ${response.status} ${response.statusText}`.trim());
    const bytes = await this.readWithProgress(response);
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    return instance;
  }

  async readWithProgress(response) {
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const stall = setTimeout(() => this.fail(Messages.stalled), StallMilliseconds);
      const { done, value } = await reader.read();
      clearTimeout(stall);
      if (done) break;
      parts.push(value);
      length += value.length;
      this.noteLoaded(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // The script's bytes count once it is there, the program's as they arrive: their sizes
  // are the build's.
  noteLoaded(bytes) {
    this.loaded += bytes;
    const percent = Math.min(100, Math.floor((100 * this.loaded) / (this.sizes.program + this.sizes.script)));
    if (this.percent.textContent === `${percent}%`) return;
    this.progressBar.value = percent;
    this.percent.textContent = `${percent}%`;
  }

  fail(message) {
    if (this.failed || this.ended) return;
    this.failed = true;
    this.loading.hidden = true;
    this.failure.textContent = message;
    this.failure.hidden = false;
  }

  // The site is kept for use offline once the menu is up, so that nothing it fetches
  // competes with the first start.
  keepSite() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(() => {});
    const saveData = navigator.connection && navigator.connection.saveData;
    if (saveData) return;
    navigator.serviceWorker.ready.then((registration) => {
      if (registration.active) registration.active.postMessage("keep-maps");
    });
  }

  // A map, or another file the program looks for: its bytes, null when the site has no
  // such file, undefined when it could not be reached.
  async fetchFile(name) {
    this.fetched.push(name);
    const abort = new AbortController();
    const patience = setTimeout(() => abort.abort(), FetchPatienceMilliseconds);
    try {
      const response = await fetch(`maps/${encodeURIComponent(name)}`, { signal: abort.signal });
      if (!response.ok) return response.status === 404 || response.status === 410 ? null : undefined;
      return new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      return undefined;
    } finally {
      clearTimeout(patience);
    }
  }

  // ---- where the screen goes

  scheduleLayout() {
    if (this.layoutPending) return;
    this.layoutPending = true;
    window.requestAnimationFrame(() => {
      this.layoutPending = false;
      this.layout();
    });
  }

  // Changes of the pixel ratio (zoom, a move to another monitor) come as a media query that
  // stops matching.
  watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    const changed = () => {
      query.removeEventListener("change", changed);
      this.watchPixelRatio();
      this.scheduleLayout();
    };
    query.addEventListener("change", changed);
  }

  viewport() {
    const view = window.visualViewport;
    const full = this.doc.fullscreenElement !== null && this.doc.fullscreenElement !== undefined;
    if (view && !full) return { width: view.width, height: view.height };
    return { width: this.doc.documentElement.clientWidth, height: window.innerHeight };
  }

  // The screen takes the largest 4:3 area of the window; the panel takes the rest where
  // the rest is large enough, or lies over the screen.
  layout() {
    const view = this.viewport();
    const ratio = window.devicePixelRatio || 1;
    // In device pixels, so that the canvas's pixels are the display's.
    const device = { width: Math.floor(view.width * ratio), height: Math.floor(view.height * ratio) };
    const across = device.width * ScreenShape.height > device.height * ScreenShape.width;
    const screen = across
      ? { width: Math.floor((device.height * ScreenShape.width) / ScreenShape.height) / ratio, height: device.height / ratio }
      : { width: device.width / ratio, height: Math.floor((device.width * ScreenShape.height) / ScreenShape.width) / ratio };
    const barHeight = BarHeight + (this.touchKeys.hidden ? 0 : TouchKeysHeight);
    let mode = "over";
    const room = { left: 0, top: 0, width: device.width / ratio, height: device.height / ratio };
    let panel = null;
    if (view.width - screen.width >= PanelWidth) {
      mode = "beside";
      room.width = screen.width;
      panel = { left: screen.width, top: 0, width: view.width - screen.width, height: view.height };
    } else if (view.height - screen.height >= barHeight) {
      mode = "below";
      room.height = screen.height;
      panel = { left: 0, top: screen.height, width: view.width, height: view.height - screen.height };
    }
    this.pageBox.classList.remove("over", "beside", "below");
    this.pageBox.classList.add(mode);
    this.place(this.room, room);
    if (panel) this.place(this.panel, panel);
    else this.panel.removeAttribute("style");
    this.doc.getElementById("help").open = mode === "beside";
    this.roomPixels = { width: Math.round(room.width * ratio), height: Math.round(room.height * ratio), ratio };
    if (this.connected) window.Module._almanor_fit_canvas(this.roomPixels.width, this.roomPixels.height);
  }

  place(element, box) {
    element.style.left = `${box.left}px`;
    element.style.top = `${box.top}px`;
    element.style.width = `${box.width}px`;
    element.style.height = `${box.height}px`;
  }

  // ---- the screen, called by the program

  screenRoom() {
    return this.roomPixels;
  }

  // The canvas at (x, y) of the room, width x height device pixels, one canvas pixel to
  // each; answers the size it can have, which may be a few pixels less.
  placeCanvas(x, y, width, height) {
    const ratio = this.roomPixels.ratio;
    const exact = { x: exactPixels(x, ratio), y: exactPixels(y, ratio), width: exactPixels(width, ratio),
                    height: exactPixels(height, ratio) };
    if (this.canvas.width !== exact.width || this.canvas.height !== exact.height) {
      this.canvas.width = exact.width;
      this.canvas.height = exact.height;
    }
    const box = { left: exact.x / ratio, top: exact.y / ratio, width: exact.width / ratio, height: exact.height / ratio };
    this.place(this.canvas, box);
    this.place(this.typing, box);
    this.canvasOrigin = { x: exact.x, y: exact.y };
    return { ...exact, step: exactStep(ratio) };
  }

  // The cursor's cell with the cursor drawn, over the canvas pixel for pixel: it blinks on
  // the browser's compositor, so that a blink costs the program and the page nothing.
  showCursor(rgba, x, y, width, height, cycleStart, cycleMilliseconds) {
    if (!this.cursor) {
      this.cursor = this.doc.createElement("canvas");
      this.cursor.id = "cursor";
      this.cursor.setAttribute("aria-hidden", "true");
      this.room.insertBefore(this.cursor, this.typing);
    }
    const ratio = this.roomPixels.ratio;
    this.cursor.width = width;
    this.cursor.height = height;
    this.cursor.getContext("2d", { alpha: false }).putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    this.place(this.cursor, { left: (this.canvasOrigin.x + x) / ratio, top: (this.canvasOrigin.y + y) / ratio,
                              width: width / ratio, height: height / ratio });
    this.cursor.style.animationDuration = `${cycleMilliseconds}ms`;
    this.cursor.style.animationDelay = `${cycleStart - performance.now()}ms`;
    this.cursor.hidden = false;
    this.cursorAt = { x, y };
  }

  hideCursor() {
    if (this.cursor) this.cursor.hidden = true;
  }

  // The screen's device pixels as shown with the cursor in its visible phase, for a test or
  // an embedding page's screenshot.
  shownImage() {
    const image = this.context.getImageData(0, 0, this.canvas.width, this.canvas.height);
    if (!this.cursor || this.cursor.hidden) return image;
    const cursor = this.cursor.getContext("2d").getImageData(0, 0, this.cursor.width, this.cursor.height);
    for (let y = 0; y < cursor.height; ++y) {
      const row = cursor.data.subarray(y * cursor.width * 4, (y + 1) * cursor.width * 4);
      image.data.set(row, ((this.cursorAt.y + y) * image.width + this.cursorAt.x) * 4);
    }
    return image;
  }

  paintCanvas(heap, pixels, width, height, x, y, changedWidth, changedHeight, allVisible) {
    const image = this.image;
    if (!image || image.buffer !== heap || image.at !== pixels || image.data.width !== width ||
        image.data.height !== height) {
      const bytes = new Uint8ClampedArray(heap, pixels, width * height * 4);
      this.image = { buffer: heap, at: pixels, data: new ImageData(bytes, width, height) };
    }
    this.context.putImageData(this.image.data, 0, 0, x, y, changedWidth, changedHeight);
    this.frameAllVisible = allVisible;
    if (this.hooks.frame) this.hooks.frame(performance.now(), this.image.data.data, width, height);
  }

  fullScreen() {
    const box = this.doc.documentElement;
    const request = box.requestFullscreen || box.webkitRequestFullscreen;
    if (request) Promise.resolve(request.call(box)).catch(() => {});
    this.focusScreen();
  }

  toggleTouchKeys() {
    this.touchKeys.hidden = !this.touchKeys.hidden;
    this.keysButton.setAttribute("aria-pressed", String(!this.touchKeys.hidden));
    this.layout();
  }

  // The keys go back to where they last came from: the field on a touch screen, else the
  // canvas.
  focusScreen() {
    if (!this.ended) this.screenFocus.focus({ preventScroll: true });
  }

  // ---- the screen's text, called by the program

  // One element a row, highlighted stretches marked as current; changed rows only.
  showText(text) {
    const rows = text === "" ? [] : text.split("\n");
    const shown = this.mirror.children;
    rows.forEach((row, i) => {
      if (i >= shown.length) {
        const element = this.doc.createElement("div");
        element.className = "row";
        this.mirror.appendChild(element);
      }
      if (shown[i].dataset.text !== row) this.showRow(shown[i], row);
    });
    while (shown.length > rows.length) this.mirror.lastChild.remove();
  }

  showRow(element, row) {
    element.dataset.text = row;
    element.replaceChildren();
    const parts = row.split(new RegExp(`(${HighlightStart}[^${HighlightEnd}]*${HighlightEnd})`));
    for (const part of parts) {
      if (!part.startsWith(HighlightStart)) {
        if (part) element.append(part);
        continue;
      }
      const mark = this.doc.createElement("span");
      mark.setAttribute("aria-current", "true");
      mark.textContent = part.slice(1, -1);
      element.append(mark);
    }
  }

  mirrorLines() {
    return [...this.mirror.children].map((row) => row.textContent);
  }

  // The same words twice are told twice: the region's text changes either way. Words told
  // in one go (the closing screen and the end) are one announcement.
  announce(text) {
    if (!text) return;
    this.announcements.push(text);
    const told = this.toldNow ? `${this.toldNow}\n${text}` : text;
    this.announcer.textContent = this.announcer.textContent === told ? `${told}\u00a0` : told;
    if (!this.toldNow) queueMicrotask(() => { this.toldNow = null; });
    this.toldNow = told;
  }

  // ---- keys

  onKeyDown(event) {
    this.lastKey = event.key;
    this.noteState(event);
    this.startAudio();
    if (!this.forScreen(event.target)) return;
    if (this.ended) {
      // The closing screen stays: Return and Space start nothing.
      if (event.key === "Enter" || event.key === " ") event.preventDefault();
      return;
    }
    // A key that composes, or a phone's key that names nothing: its text comes as input.
    if (!this.connected || event.isComposing || event.keyCode === 229) return;
    const typed = [...event.key];
    const character = typed.length === 1 ? typed[0].codePointAt(0) : 0;
    if (this.keyDown(character, event.code || event.key)) event.preventDefault();
    this.wakeProgram();
  }

  // Called straight, not through ccall, which would wait for the program's sleep to end.
  keyDown(character, code) {
    const module = window.Module;
    const stack = module.stackSave();
    try {
      return module._almanor_key_down(character, module.allocateUTF8OnStack(code), this.state) !== 0;
    } finally {
      module.stackRestore(stack);
    }
  }

  // An on-screen key, as the keyboard's key of that name.
  pressKey(code) {
    this.startAudio();
    if (!this.connected || this.ended) return;
    this.keyDown(0, code);
    this.wakeProgram();
  }

  // Keys go to the program from the screen, or from the page when nothing has the focus.
  forScreen(target) {
    return target === this.canvas || target === this.typing || target === this.doc.body ||
           target === this.doc.documentElement;
  }

  // What the field received since it was last read: each character typed, each deletion a
  // Backspace. A phone's keyboard replaces what it composes; the difference tells.
  takeTyping() {
    const value = this.typing.value;
    if (this.connected && !this.ended) {
      const sent = [...this.typed];
      const now = [...value];
      let common = 0;
      while (common < sent.length && common < now.length && sent[common] === now[common]) ++common;
      if (sent.length > common) window.Module._almanor_deleted(sent.length - common);
      for (const character of now.slice(common)) window.Module._almanor_typed(character.codePointAt(0));
      this.wakeProgram();
    }
    this.typed = value;
    if (!this.composing) this.resetTyping();
  }

  resetTyping() {
    this.typing.value = TypingSentinel;
    this.typed = TypingSentinel;
    this.caretToEnd();
  }

  caretToEnd() {
    const end = this.typing.value.length;
    if (this.typing.selectionStart !== end || this.typing.selectionEnd !== end) this.typing.setSelectionRange(end, end);
  }

  // The lock states are read from every key and pointer event, so that " CAP " and " NUM "
  // never lag a key.
  noteState(event) {
    if (typeof event.getModifierState !== "function") return;
    const held = (name, bit) => (event.getModifierState(name) ? bit : 0);
    const state = held("Shift", KeyState.Shift) | held("Control", KeyState.Ctrl) | held("Alt", KeyState.Alt) |
                  held("Meta", KeyState.Meta) | held("CapsLock", KeyState.CapsLock) |
                  held("NumLock", KeyState.NumLock);
    if (state === this.state) return;
    this.state = state;
    if (!this.connected) return;
    window.Module._almanor_note_state(state);
    this.wakeProgram();
  }

  keysWaiting() {
    return this.connected && window.Module._almanor_keys_waiting() !== 0;
  }

  // ---- waiting, called by the program

  sleep(milliseconds, wakeOnKey) {
    return new Promise((resolve) => {
      let timer = null;
      // Awake, the program waits for nothing until it says so again: it may be fetching a map.
      const done = () => {
        clearTimeout(timer);
        this.wake = null;
        this.programWaiting = false;
        resolve();
      };
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
      this.wake = wakeOnKey ? done : null;
    });
  }

  wakeProgram() {
    if (this.wake) this.wake();
  }

  waitingForKey(waiting, settling) {
    this.programWaiting = waiting;
    this.settling = settling;
    if (!waiting || this.menuReached) return;
    this.menuReached = true;
    this.keepSite();
  }

  // The program waits for a key, has had every key typed, the screen has been still since
  // the last key a moment, and what the keys changed has been told.
  idle() {
    return this.programWaiting && !this.settling && !this.keysWaiting();
  }

  // ---- the speaker

  // Browsers let a page sound only after the user did something: a key, a click, a tap.
  startAudio() {
    if (this.audio !== null) return;
    this.audio = false;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    try {
      const context = new AudioContext();
      const oscillator = context.createOscillator();
      const gain = context.createGain();
      oscillator.type = "square";
      gain.gain.value = 0;
      oscillator.connect(gain).connect(context.destination);
      oscillator.start();
      this.audio = { context, oscillator, gain, offset: null };
      // Silent until the first tone.
      this.suspendAudio();
    } catch (error) {
      // No sound is never an error: the tunes take their time in silence.
    }
  }

  resumeAudio() {
    this.audio.context.resume().catch(() => {});
  }

  suspendAudio() {
    this.silenceTimer = null;
    if (this.audio && this.audio.offset === null) this.audio.context.suspend().catch(() => {});
  }

  scheduleTone(hertz, atMilliseconds) {
    const change = { hertz, at: atMilliseconds, audioTime: null };
    if (this.audio) {
      const { context, oscillator, gain } = this.audio;
      clearTimeout(this.silenceTimer);
      this.silenceTimer = null;
      if (context.state === "suspended" && hertz > 0) this.resumeAudio();
      // Anchored afresh at the first change after silence; within a tune the two clocks
      // keep step.
      if (this.audio.offset === null) this.audio.offset = context.currentTime - performance.now() / 1000;
      const time = Math.max(context.currentTime, atMilliseconds / 1000 + this.audio.offset + ToneLatencySeconds);
      if (hertz > 0) oscillator.frequency.setValueAtTime(hertz, time);
      gain.gain.setValueAtTime(hertz > 0 ? ToneVolume : 0, time);
      change.audioTime = time;
      if (hertz === 0) {
        this.audio.offset = null;
        const after = time - context.currentTime + SilenceBeforeSuspendSeconds;
        this.silenceTimer = setTimeout(() => this.suspendAudio(), after * 1000);
      }
    }
    this.toneLog.push(change);
    if (this.toneLog.length > ToneLogSize) this.toneLog.shift();
  }

  // ---- the printer, called by the program

  printJob(text) {
    if (this.printLink.href) URL.revokeObjectURL(this.printLink.href);
    this.printLink.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    this.printLink.hidden = false;
    const printWindow = this.printWindow();
    this.writePrintDocument(printWindow.document, text);
    // Outside the program's own call: the dialog holds the page until it is closed. The
    // keys then go back to the screen.
    setTimeout(() => {
      this.hooks.printDialog(printWindow, text);
      this.focusScreen();
    }, 0);
  }

  // A frame of its own, made at the first job: a page that never prints has none.
  printWindow() {
    if (!this.printFrame) {
      this.printFrame = this.doc.createElement("iframe");
      this.printFrame.title = "Print job";
      this.printFrame.className = "off-screen";
      this.printFrame.tabIndex = -1;
      this.printFrame.setAttribute("aria-hidden", "true");
      this.doc.body.appendChild(this.printFrame);
    }
    return this.printFrame.contentWindow;
  }

  // Monospace pages, one for each form feed, line ends kept.
  writePrintDocument(doc, text) {
    doc.open();
    doc.write("<!doctype html><title>Almanor</title><style>" +
              "body{margin:0}pre{font:10pt monospace;margin:0;break-after:page}" +
              "pre:last-child{break-after:auto}</style>");
    doc.close();
    const pages = text.split("\f");
    if (pages.length > 1 && pages[pages.length - 1] === "") pages.pop();
    for (const page of pages) {
      const pre = doc.createElement("pre");
      pre.textContent = page.replace(/\r\n?/g, "\n");
      doc.body.appendChild(pre);
    }
  }

  // ---- the end, called by the program

  // The closing screen stays until the user starts again; the button does not take the
  // focus, so no key meant for the screen starts the program by surprise.
  programEnded() {
    this.ended = true;
    this.programWaiting = false;
    this.startAgain.hidden = false;
    this.pageBox.classList.add("showing");
    this.announce(Messages.ended);
  }
}

window.AlmanorPage = AlmanorPage;
