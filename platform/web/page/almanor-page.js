"use strict";
// The page around Almanor: the canvas, the keys, the text mirror, the speaker and the
// printer. The program calls these through Module.page (see BrowserPage.cpp); the hooks
// let a test or an embedding page watch frames and tones and take over the print dialog.

// The key event state bits, as KeyTranslation.h numbers them.
const KeyState = { Shift: 1, Ctrl: 2, Alt: 4, Meta: 8, CapsLock: 16, NumLock: 32 };
// The answer of almanor_translate_key.
const KeyAnswer = { Keep: 1 << 16, HasKey: 1 << 17, KeyBits: 0xFFFF };
// The PC's keyboard buffer holds fifteen keys; more are lost.
const KeyBufferSize = 15;
// The screen is shown 4:3 as a VGA monitor shows it, at whole multiples of 720x540 where
// the page has room: the text frame's 720 columns scale by a whole factor, and no frame
// is ever shrunk to lose pixels.
const ScreenBase = { width: 720, height: 540 };
// Tone changes are heard this long after the program makes them, so that each lands in
// the audio stream at its own moment, late calls included.
const ToneLatencySeconds = 0.05;
const ToneVolume = 0.08;
const ToneLogSize = 256;

class AlmanorPage {
  // Sets the page up and answers whether the program can be loaded.
  static start(doc) {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      doc.getElementById("no-webassembly").hidden = false;
      doc.getElementById("status-line").textContent = "";
      return false;
    }
    const page = new AlmanorPage(doc);
    window.almanor = page;
    window.Module = {
      page,
      setStatus: (text) => page.setStatus(text),
      onRuntimeInitialized: () => page.setStatus(""),
    };
    return true;
  }

  constructor(doc) {
    this.doc = doc;
    this.canvas = doc.getElementById("screen");
    this.context = this.canvas.getContext("2d", { alpha: false });
    this.image = null;
    this.box = doc.getElementById("screen-box");
    this.mirror = doc.getElementById("screen-text");
    this.statusLine = doc.getElementById("status-line");
    this.printFrame = doc.getElementById("print-frame");
    this.printLink = doc.getElementById("last-print");
    this.keys = [];
    this.state = 0;
    this.stateChanged = false;
    this.wake = null;
    this.programWaiting = false;
    this.ended = false;
    this.frameAllVisible = false;
    this.audio = null;
    this.toneLog = [];
    this.hooks = {
      // Called after each frame is drawn: (milliseconds, rgba, width, height).
      frame: null,
      // Opens the print dialog for one job: (print window, the job's text).
      printDialog: (printWindow) => {
        printWindow.focus();
        printWindow.print();
      },
    };
    doc.addEventListener("keydown", (event) => this.onKeyDown(event));
    doc.addEventListener("keyup", (event) => this.noteState(event));
    window.addEventListener("resize", () => this.layout());
    doc.addEventListener("fullscreenchange", () => this.layout());
    doc.getElementById("full-screen").addEventListener("click", () => this.fullScreen());
    this.printLink.addEventListener("click", () => this.canvas.focus());
    this.layout();
    this.canvas.focus();
  }

  setStatus(text) {
    if (!this.ended) this.statusLine.textContent = text;
  }

  // ---- keys

  onKeyDown(event) {
    this.noteState(event);
    this.startAudio();
    if (this.ended || !window.Module.calledRun || this.isControl(event.target)) return;
    const typed = [...event.key];
    const character = typed.length === 1 ? typed[0].codePointAt(0) : 0;
    const answer = this.translateKey(character, event.code);
    if (answer & KeyAnswer.Keep) event.preventDefault();
    if (answer & KeyAnswer.HasKey && this.keys.length < KeyBufferSize) this.keys.push(answer & KeyAnswer.KeyBits);
    this.wakeProgram();
  }

  // Called straight, not through ccall, which would wait for the program's sleep to end.
  translateKey(character, code) {
    const module = window.Module;
    const stack = module.stackSave();
    try {
      return module._almanor_translate_key(character, module.allocateUTF8OnStack(code), this.state);
    } finally {
      module.stackRestore(stack);
    }
  }

  noteState(event) {
    const held = (name, bit) => (event.getModifierState(name) ? bit : 0);
    const state = held("Shift", KeyState.Shift) | held("Control", KeyState.Ctrl) | held("Alt", KeyState.Alt) |
                  held("Meta", KeyState.Meta) | held("CapsLock", KeyState.CapsLock) |
                  held("NumLock", KeyState.NumLock);
    if (state === this.state) return;
    this.state = state;
    this.stateChanged = true;
    this.wakeProgram();
  }

  isControl(element) {
    return element instanceof HTMLButtonElement || element instanceof HTMLAnchorElement;
  }

  takeKey() {
    return this.keys.length ? this.keys.shift() : -1;
  }

  // A key waits, or the key state changed since the program last asked.
  inputArrived() {
    const arrived = this.keys.length > 0 || this.stateChanged;
    this.stateChanged = false;
    return arrived;
  }

  keyState() {
    return this.state;
  }

  // ---- waiting

  sleep(milliseconds, wakeOnKey) {
    return new Promise((resolve) => {
      if (wakeOnKey && (this.keys.length || this.stateChanged)) {
        resolve();
        return;
      }
      let timer = null;
      const done = () => {
        clearTimeout(timer);
        this.wake = null;
        resolve();
      };
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
      this.wake = wakeOnKey ? done : null;
    });
  }

  wakeProgram() {
    if (this.wake) this.wake();
  }

  waitingForKey(waiting) {
    this.programWaiting = waiting;
  }

  // The program waits for a key, has had every key typed and the latest key state, and
  // the screen is drawn.
  idle() {
    return this.programWaiting && this.keys.length === 0 && !this.stateChanged;
  }

  // ---- the screen

  showFrame(rgba, width, height, allVisible) {
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = null;
    }
    if (!this.image) this.image = this.context.createImageData(width, height);
    this.image.data.set(rgba);
    this.context.putImageData(this.image, 0, 0);
    this.frameAllVisible = allVisible;
    if (this.hooks.frame) this.hooks.frame(performance.now(), this.image.data, width, height);
  }

  // The largest 4:3 box the page has room for: a whole multiple of the base when one fits.
  layout() {
    const full = this.doc.fullscreenElement === this.box;
    const main = this.box.parentElement;
    const around = full ? 0 : main.offsetHeight - this.box.offsetHeight + 16;
    const width = (full ? window.screen.width : this.doc.documentElement.clientWidth) - (full ? 0 : 16);
    const height = (full ? window.screen.height : window.innerHeight) - around;
    const fit = Math.min(width / ScreenBase.width, height / ScreenBase.height);
    const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.25);
    this.canvas.style.width = `${ScreenBase.width * scale}px`;
    this.canvas.style.height = `${ScreenBase.height * scale}px`;
    this.box.style.width = full ? "100%" : "";
    this.box.style.height = full ? "100%" : "";
  }

  fullScreen() {
    const request = this.box.requestFullscreen || this.box.webkitRequestFullscreen;
    if (request) Promise.resolve(request.call(this.box)).catch(() => {});
    this.canvas.focus();
  }

  // The screen's text for screen readers: one element a line, changed lines only.
  showLines(lines) {
    const rows = this.mirror.children;
    lines.forEach((line, i) => {
      if (i >= rows.length) this.mirror.appendChild(this.doc.createElement("div"));
      if (rows[i].textContent !== line) rows[i].textContent = line;
    });
    while (rows.length > lines.length) this.mirror.lastChild.remove();
  }

  mirrorLines() {
    return [...this.mirror.children].map((row) => row.textContent);
  }

  // ---- the speaker

  // Browsers let a page sound only after the user did something: the first key.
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
      if (context.state === "suspended") context.resume().catch(() => {});
      this.audio = { context, oscillator, gain, offset: null };
    } catch (error) {
      // No sound is never an error: the tunes take their time in silence.
    }
  }

  scheduleTone(hertz, atMilliseconds) {
    const change = { hertz, at: atMilliseconds, audioTime: null };
    if (this.audio) {
      const { context, oscillator, gain } = this.audio;
      // Anchored afresh at the first change after silence; within a tune the two clocks
      // keep step.
      if (this.audio.offset === null) this.audio.offset = context.currentTime - performance.now() / 1000;
      const time = Math.max(context.currentTime, atMilliseconds / 1000 + this.audio.offset + ToneLatencySeconds);
      if (hertz > 0) oscillator.frequency.setValueAtTime(hertz, time);
      gain.gain.setValueAtTime(hertz > 0 ? ToneVolume : 0, time);
      if (hertz === 0) this.audio.offset = null;
      change.audioTime = time;
    }
    this.toneLog.push(change);
    if (this.toneLog.length > ToneLogSize) this.toneLog.shift();
  }

  // ---- the printer

  printJob(text) {
    if (this.printLink.href) URL.revokeObjectURL(this.printLink.href);
    this.printLink.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    this.printLink.hidden = false;
    const printWindow = this.printFrame.contentWindow;
    this.writePrintDocument(printWindow.document, text);
    // Outside the program's own call: the dialog holds the page until it is closed. The
    // keys then go back to the screen.
    setTimeout(() => {
      this.hooks.printDialog(printWindow, text);
      this.canvas.focus();
    }, 0);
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

  // ---- the end

  programEnded() {
    this.ended = true;
    this.programWaiting = false;
    this.statusLine.textContent = "Almanor has ended. ";
    const again = this.doc.createElement("button");
    again.type = "button";
    again.textContent = "Start again";
    again.addEventListener("click", () => window.location.reload());
    this.statusLine.appendChild(again);
    again.focus();
  }
}
