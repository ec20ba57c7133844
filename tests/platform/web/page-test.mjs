// The web page in headless Chromium. On a desktop, driven with keys through one run of the
// program: its canvas against an area-weighted reference scaling of the headless
// platform's frames, its text mirror and announcements, its print job against the desktop
// program's file printer, the curtain's duration, idleness at the menu, the tune and the
// sound device let go after it, the closing screen. At five window sizes the screen's box
// and device pixels; on a phone a walk by taps and inserted text alone; the bytes loaded
// before the menu, the messages of a page that cannot start, and a start with the network
// off. Started by run-page-test.sh, which prepares the expected files.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { blendedShare, checkScaled, Checks, decodePng, decodeShown, readPpm, shownScreen,
         TappedToTheMapAndBack } from "./page-support.mjs";

const { values: options } = parseArgs({
  options: {
    // site: a copy of the site that the test may change, as a new build would.
    modules: { type: "string" }, url: { type: "string" }, site: { type: "string" }, expected: { type: "string" },
    source: { type: "string" }, output: { type: "string" }, chromium: { type: "string" },
  },
});
const { chromium } = createRequire(join(options.modules, "/"))("playwright-core");

// Everything waits on what the page reports, never on the wall clock; a loaded machine
// only makes it slower.
const Patience = 60_000;
const TickMilliseconds = 65536 / 1193182 * 1000;
// A curtain closes in delays of 1 to 39 units of a 44th of a tick, on every platform
// (the headless tests hold the desktop program to it).
const CurtainMilliseconds = (39 * 40 / 2) / 44 * TickMilliseconds;
const IdleWindowMilliseconds = 3000;
const LargestLoadBeforeMenu = 350 * 1024;
const NineOClock = new Date("2024-01-01T09:00:30Z");
const OneMinuteLater = new Date("2024-01-01T09:01:05Z");
const BoxDrawing = /[\u2500-\u257F]/;

const checks = new Checks("web page in Chromium");
const check = (condition, what) => checks.check(condition, what);

const expectedFrames = new Map();
function expected(name) {
  if (!expectedFrames.has(name)) expectedFrames.set(name, readPpm(join(options.expected, "frames", `${name}.ppm`)));
  return expectedFrames.get(name);
}

// The screen once the program waits for a key with every blinking part visible.
async function settledCanvas(page) {
  const handle = await page.waitForFunction(shownScreen, null, { timeout: Patience, polling: 20 });
  return decodeShown(await handle.jsonValue());
}

async function expectFrame(page, name, where = "desktop") {
  checkScaled(checks, await settledCanvas(page), expected(name), `${where}, ${name}`, options.output);
}

// Waits for a condition the page answers asynchronously, which waitForFunction would take
// for true at once.
async function within(condition, what) {
  const deadline = Date.now() + Patience;
  while (!(await condition())) {
    if (Date.now() > deadline) throw new Error(`timed out: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function idle(page) {
  await page.waitForFunction(() => window.almanor.idle(), null, { timeout: Patience, polling: 20 });
}

async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

function trimmedLines(text) {
  const lines = text.split("\n").map((line) => line.trimEnd());
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  return lines;
}

async function mirror(page) {
  return trimmedLines((await page.evaluate(() => window.almanor.mirrorLines())).join("\n"));
}

// The announcements made from now on, once the page is idle again.
async function announcedAfter(page, act) {
  const before = await page.evaluate(() => window.almanor.announcements.length);
  await act();
  await idle(page);
  return page.evaluate((from) => window.almanor.announcements.slice(from), before);
}

// ---- the desktop walk, one run of the program from start to end

async function menuAfterStart(page, cdp, load) {
  await expectFrame(page, "menu");
  const bytes = load.bytes();
  console.log(`loaded before the menu: ${(bytes / 1024).toFixed(1)} KB in ${load.requests.length} requests ` +
              `(${load.requests.map((r) => r.split("/").pop() || "/").join(", ")})`);
  check(bytes <= LargestLoadBeforeMenu, `${(bytes / 1024).toFixed(1)} KB were loaded before the menu, more than 350`);
  check(!load.requests.some((url) => url.includes("/maps/")), "a map was loaded before the menu");
  check(load.failed.length === 0, `requests of a normal load failed: ${load.failed.join(", ")}`);
  const told = await page.evaluate(() => window.almanor.announcements);
  check(told.length === 1 && told[0].startsWith("Almanor -- v") && told[0].includes("6) Quit/End"),
        `the first screen was told as ${JSON.stringify(told)}`);
  const progress = await page.evaluate(() => ({ shown: window.progressShown, hidden: document.getElementById("loading").hidden }));
  const percents = progress.shown.map((text) => Number(text.replace(/%$/, "")));
  check(progress.shown.length > 0 && progress.shown.every((text) => /^\d{1,3}%$/.test(text)) &&
        percents.every((p, i) => i === 0 || p >= percents[i - 1]) && percents[percents.length - 1] === 100 && progress.hidden,
        `the progress shown was ${JSON.stringify(progress)}`);
  const about = await page.evaluate(() => {
    const link = document.querySelector("#about a");
    return { text: document.getElementById("about").textContent, href: link && link.href };
  });
  check(/General Public License/.test(about.text) && /^https:\/\//.test(about.href || ""),
        `the page names no licence or source: ${JSON.stringify(about)}`);
}

async function idleAtTheMenu(page, cdp) {
  await idle(page);
  const taskTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value * 1000;
  await page.evaluate(() => { window.longTasks.length = 0; });
  const before = await taskTime();
  const start = await page.evaluate(() => performance.now());
  await page.waitForFunction((end) => performance.now() >= end, start + IdleWindowMilliseconds,
                             { timeout: Patience, polling: 250 });
  const window_ = (await page.evaluate(() => performance.now())) - start;
  const busy = (await taskTime()) - before;
  const longTasks = await page.evaluate(() => window.longTasks.length);
  console.log(`idle at the menu: ${busy.toFixed(1)} ms of main-thread tasks in ${window_.toFixed(0)} ms ` +
              `(${(100 * busy / window_).toFixed(2)}%), ${longTasks} long tasks`);
  check(longTasks === 0, `the idle menu ran ${longTasks} long tasks`);
  check(busy < 0.1 * window_, `the idle menu kept the main thread busy ${busy.toFixed(0)} ms of ${window_.toFixed(0)} ms`);
}

// The page's clock is the test browser's: the menu clock turns to 9:01 and back unannounced.
async function clockNotAnnounced(page) {
  const told = await page.evaluate(() => window.almanor.announcements.length);
  const clockShows = (time) => page.waitForFunction((time) => window.almanor.mirrorLines().some((row) => row.includes(time)),
                                                    time, { timeout: Patience, polling: 50 });
  await page.clock.setFixedTime(OneMinuteLater);
  await clockShows("9:01 am");
  await page.clock.setFixedTime(NineOClock);
  await clockShows("9:00 am");
  await idle(page);
  const now = await page.evaluate(() => window.almanor.announcements);
  check(now.length === told, `the clock's change was announced: ${JSON.stringify(now.slice(told))}`);
}

// Caps Lock as the browser reports it with a key, and with a pointer event alone: the
// protocol that drives Chromium cannot set the lock itself.
async function capsLock(page) {
  const told = await page.evaluate(() => window.almanor.announcements.length);
  const sendState = (on, type) => page.evaluate(([on, type]) => {
    const init = { key: "CapsLock", code: "CapsLock", modifierCapsLock: on, bubbles: true };
    const target = document.getElementById("screen");
    if (type === "key") {
      target.dispatchEvent(new KeyboardEvent("keydown", init));
      target.dispatchEvent(new KeyboardEvent("keyup", init));
    } else {
      target.dispatchEvent(new PointerEvent("pointermove", { ...init, pointerType: "mouse" }));
    }
  }, [on, type]);
  for (const type of ["key", "pointer"]) {
    await sendState(true, type);
    await expectFrame(page, "caps", `caps lock by ${type}`);
    await sendState(false, type);
    await expectFrame(page, "menu", `caps lock by ${type}`);
  }
  const now = await page.evaluate(() => window.almanor.announcements.length);
  check(now === told, "the lock indicator was announced");
}

async function browserKeysKept(page) {
  // Listening last, on the window: what the page decided about each key.
  await page.evaluate(() => {
    window.kept = [];
    window.addEventListener("keydown", (event) => window.kept.push([event.code, event.defaultPrevented]));
  });
  await press(page, "F5", "F3", "Alt+KeyC", "Tab");
  await idle(page);
  const kept = await page.evaluate(() => window.kept);
  check(JSON.stringify(kept) === JSON.stringify([["F5", true], ["F3", true], ["AltLeft", true], ["KeyC", true], ["Tab", true]]),
        `the browser's own meanings of F5, F3, Alt+C and Tab were not all prevented: ${JSON.stringify(kept)}`);
  check(await page.evaluate(() => document.activeElement.id === "screen"), "Tab took the focus from the screen");
  await press(page, "Shift+Tab");
  const left = await page.evaluate(() => {
    const focused = document.activeElement;
    return { panel: document.getElementById("panel").contains(focused), name: focused.textContent.trim() };
  });
  check(left.panel, `Shift+Tab left the focus on ${JSON.stringify(left)}, not on the page's controls`);
  await page.click("#typing");
  check(await page.evaluate(() => document.activeElement.id === "screen"), "a click does not give the screen the focus");
  await expectFrame(page, "menu");
}

async function menuAnnouncements(page, cdp) {
  const down = await announcedAfter(page, () => press(page, "ArrowDown"));
  check(JSON.stringify(down) === JSON.stringify(["2) State Names and Abbreviations"]), `after Down: ${JSON.stringify(down)}`);
  const current = await page.evaluate(() =>
    [...document.querySelectorAll("#screen-text [aria-current=true]")].map((mark) => mark.textContent.trim()));
  check(current.includes("2) State Names and Abbreviations"), `the mirror marks ${JSON.stringify(current)} as current`);
  const up = await announcedAfter(page, () => press(page, "ArrowUp"));
  check(JSON.stringify(up) === JSON.stringify(["1) State Information (Individual or All)"]), `after Up: ${JSON.stringify(up)}`);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const framed = nodes.filter((node) => BoxDrawing.test(JSON.stringify([node.name, node.value, node.description])));
  check(framed.length === 0, `the accessibility tree holds box drawing: ${JSON.stringify(framed.map((n) => n.name))}`);
  const texts = nodes.map((node) => node.name && node.name.value).filter(Boolean);
  check(texts.some((text) => text.includes("State Names and Abbreviations")), "the screen's text is not in the accessibility tree");
}

async function curtainToTheStateScreen(page) {
  await press(page, "1");
  await idle(page);
  await page.evaluate(() => {
    window.frames_ = [];
    window.almanor.hooks.frame = (time, rgba) => {
      let black = true;
      for (let i = 0; i < rgba.length && black; i += 4) black = !(rgba[i] | rgba[i + 1] | rgba[i + 2]);
      window.frames_.push({ time, black });
    };
  });
  await press(page, "Enter");
  await idle(page);
  const frames = await page.evaluate(() => { window.almanor.hooks.frame = null; return window.frames_; });
  const closed = frames.find((frame) => frame.black);
  check(frames.length > 1 && closed, "no closing curtain was seen");
  if (!closed) return;
  const duration = closed.time - frames[0].time;
  console.log(`curtain: ${duration.toFixed(1)} ms on the page, ${CurtainMilliseconds.toFixed(1)} ms on the desktop`);
  check(Math.abs(duration - CurtainMilliseconds) <= 0.1 * CurtainMilliseconds,
        `the curtain took ${duration.toFixed(1)} ms, not within 10% of ${CurtainMilliseconds.toFixed(1)} ms`);
}

async function deadKey(cdp) {
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Dead", code: "BracketLeft", windowsVirtualKeyCode: 219 });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Dead", code: "BracketLeft", windowsVirtualKeyCode: 219 });
}

// A dead key gives its letter: as the keyboard's next key on the screen, as a finished
// composition in the field a keyboard types into on a touch screen. The field's contents
// are told after each key.
async function fieldAnnouncements(page, cdp) {
  const keyed = await announcedAfter(page, async () => {
    await deadKey(cdp);
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: "ê", code: "KeyE", text: "ê", windowsVirtualKeyCode: 69 });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "ê", code: "KeyE", windowsVirtualKeyCode: 69 });
  });
  check(JSON.stringify(keyed) === JSON.stringify(["ê"]), `a dead key and e gave ${JSON.stringify(keyed)}`);
  await announcedAfter(page, () => press(page, "Backspace"));
  await page.focus("#typing");
  const composed = await announcedAfter(page, async () => {
    await deadKey(cdp);
    await cdp.send("Input.imeSetComposition", { text: "^", selectionStart: 1, selectionEnd: 1 });
    await idle(page);
    await cdp.send("Input.insertText", { text: "ê" });
  });
  check(JSON.stringify(composed) === JSON.stringify(["ê"]), `a composed ê gave ${JSON.stringify(composed)}`);
  await page.click("#typing");
  const emptied = await announcedAfter(page, () => press(page, "Backspace"));
  check(JSON.stringify(emptied) === JSON.stringify(["blank"]), `the emptied field was told as ${JSON.stringify(emptied)}`);
  const c = await announcedAfter(page, () => press(page, "c"));
  const a = await announcedAfter(page, () => press(page, "a"));
  check(JSON.stringify([...c, ...a]) === JSON.stringify(["C", "CA"]), `typing "ca" was told as ${JSON.stringify([...c, ...a])}`);
  // The cursor, drawn over the canvas, as the VGA shows it in its visible phase.
  await expectFrame(page, "typed");
}

function desktopRows(file) {
  return trimmedLines(readFileSync(file, "utf8").replace(/[\u2500-\u259F]/g, " "));
}

async function californiaScreen(page) {
  const told = await announcedAfter(page, () => press(page, "Enter"));
  await expectFrame(page, "california");
  const desktop = desktopRows(join(options.expected, "california.txt"));
  const shown = await mirror(page);
  check(JSON.stringify(shown) === JSON.stringify(desktop),
        `the text mirror does not hold the California screen's rows:\n${shown.join("\n")}\n--- the desktop shows:\n${desktop.join("\n")}`);
  check(told.length === 1 && told[0].startsWith("Almanor -- v") && told[0].includes("Press F1 to display CA.PCX"),
        `the California screen was told as ${JSON.stringify(told)}`);
  const fetched = await page.evaluate(() => window.almanor.fetched);
  check(JSON.stringify(fetched) === JSON.stringify(["CA.PCX"]), `the page fetched ${JSON.stringify(fetched)} for California`);
}

async function californiaMap(page) {
  await press(page, "F1");
  await expectFrame(page, "map");
  const captions = await mirror(page);
  for (const caption of ["California", "Capital is:", "SACRAMENTO", "156297 sq miles", "29839250"])
    check(captions.some((line) => line.trim() === caption), `the map's caption "${caption}" is not in the text mirror`);
  const fetched = await page.evaluate(() => window.almanor.fetched);
  check(JSON.stringify(fetched) === JSON.stringify(["CA.PCX"]), `the page fetched ${JSON.stringify(fetched)} by F1`);
  await press(page, "Escape");
  await expectFrame(page, "california-again");
  await press(page, "Escape");
  await expectFrame(page, "menu-again");
}

function tuneTable(tune) {
  const source = readFileSync(join(options.source, "kit", "TuneTable.cpp"), "utf8");
  const notes = source.match(new RegExp(`Tune${tune}\\[\\] = \\{(.*?)\\};`))[1];
  return [...notes.matchAll(/\{(\d+), (\d+)\}/g)].map((m) => ({ hertz: Number(m[1]), ticks: Number(m[2]) }));
}

async function openingTune(page) {
  await page.evaluate(() => { window.almanor.toneLog.length = 0; });
  await press(page, "5", "Enter");
  await idle(page);
  const changes = await page.evaluate(() => window.almanor.toneLog);
  const notes = tuneTable(9);
  const heard = changes.map((change) => change.hertz);
  check(JSON.stringify(heard) === JSON.stringify([...notes.map((note) => note.hertz), 0]),
        `tune 9 scheduled ${JSON.stringify(heard)}, the table has ${JSON.stringify(notes)}`);
  check(changes.every((change) => change.audioTime !== null), "tune 9 was not scheduled on the oscillator");
  const lengths = notes.map((note, i) => {
    if (i + 1 >= changes.length || changes[i].audioTime === null) return NaN;
    return (changes[i + 1].audioTime - changes[i].audioTime) * 1000 / TickMilliseconds;
  });
  console.log(`tune 9: notes of ${lengths.map((ticks) => ticks.toFixed(3)).join(", ")} ticks`);
  notes.forEach((note, i) => check(Math.abs(lengths[i] - note.ticks) < 0.1,
                                   `note ${i + 1} of tune 9 lasts ${lengths[i].toFixed(3)} ticks, not ${note.ticks}`));
  // Half a second of silence lets the sound device go.
  await page.waitForFunction(() => window.almanor.audio && window.almanor.audio.context.state === "suspended",
                             null, { timeout: Patience, polling: 50 });
}

async function printedReport(page) {
  await page.evaluate(() => {
    window.printed = null;
    window.almanor.hooks.printDialog = (printWindow, text) => {
      printWindow.focus();  // as the browser's dialog takes the focus
      const pages = [...printWindow.document.querySelectorAll("pre")];
      window.printed = {
        text,
        pages: pages.map((pre) => pre.textContent),
        breaks: pages.map((pre) => printWindow.getComputedStyle(pre).breakAfter),
        font: pages.length ? printWindow.getComputedStyle(pages[0]).fontFamily : "",
      };
    };
  });
  await press(page, "4", "Enter");
  await idle(page);
  await page.waitForFunction(() => window.printed, null, { timeout: Patience });
  const printed = await page.evaluate(() => window.printed);
  const desktop = readFileSync(join(options.expected, "report.txt"), "utf8");
  check(printed.text === desktop, "the print job is not the desktop file printer's report in Unicode");
  const expectedPages = desktop.split("\f").slice(0, -1).map((text) => text.replace(/\r\n/g, "\n"));
  check(expectedPages.length === 2, `the desktop report has ${expectedPages.length} pages`);
  check(JSON.stringify(printed.pages) === JSON.stringify(expectedPages),
        "the printed document's pages are not the report's two pages, split at its form feed");
  check(JSON.stringify(printed.breaks) === JSON.stringify(["page", "auto"]),
        `the printed pages break ${JSON.stringify(printed.breaks)}`);
  check(/monospace/.test(printed.font), `the print job is set in ${printed.font}`);
  const download = await page.evaluate(async () => {
    const link = document.getElementById("last-print");
    return link.hidden ? null : (await fetch(link.href)).text();
  });
  check(download === desktop, "the download link does not offer the last job's text");
  check(await page.evaluate(() => document.activeElement.id === "screen"),
        "the keys do not go back to the screen after the print dialog");
}

async function closingScreen(page) {
  await press(page, "6", "Enter");
  await page.waitForFunction(() => window.almanor.ended, null, { timeout: Patience });
  const rows = await mirror(page);
  check(rows.some((row) => row.includes("Thanks for supporting the Almanor")), "the closing screen is not on the page");
  await page.evaluate(() => { window.stillThisPage = true; });
  await press(page, "Enter", "Space", "Enter");
  const after = await page.evaluate(() => ({
    same: window.stillThisPage === true, ended: window.almanor.ended, focus: document.activeElement.id,
  }));
  check(after.same && after.ended, "Return after the end started the program again");
  check(after.focus !== "start-again", "the Start again button took the focus");
  check(await page.getByRole("button", { name: "Start again" }).isVisible(), "no Start again button after the end");
  await page.getByRole("button", { name: "Start again" }).click();
  await page.waitForFunction(() => window.almanor && !window.almanor.ended && window.almanor.idle(), null,
                             { timeout: Patience });
  await expectFrame(page, "menu");
}

// A zoom or a move to another monitor changes the pixel ratio: the canvas takes the new
// device pixels.
async function pixelRatioChange(page, cdp) {
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1366, height: 768, deviceScaleFactor: 2, mobile: false });
  // The protocol changes the ratio without the resize a browser's zoom brings.
  await page.evaluate(() => window.dispatchEvent(new Event("resize")));
  await page.waitForFunction(() => document.getElementById("screen").width === 2048, null, { timeout: Patience, polling: 50 });
  await expectFrame(page, "menu", "ratio 2");
}

// ---- the screen at the sizes people use

const Sizes = [
  { name: "1920x1080", viewport: { width: 1920, height: 1080 }, ratio: 1, blended: true },
  { name: "1366x768", viewport: { width: 1366, height: 768 }, ratio: 1, blended: true },
  { name: "800x600", viewport: { width: 800, height: 600 }, ratio: 1 },
  { name: "phone, portrait", viewport: { width: 390, height: 844 }, ratio: 3, touch: true },
  { name: "phone, landscape", viewport: { width: 844, height: 390 }, ratio: 3, touch: true },
];

function fitted(width, height) {
  const scale = Math.min(width / 4, height / 3);
  return { width: 4 * scale, height: 3 * scale };
}

// The screen's box, and its device pixels as the browser composites them: a screenshot
// of the page at its device pixel ratio.
async function screenAtSize(page, size) {
  await idle(page);
  const box = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { x, y, width, height } = canvas.getBoundingClientRect();
    return { x, y, width, height, pixels: [canvas.width, canvas.height], ratio: window.devicePixelRatio };
  });
  const largest = fitted(size.viewport.width, size.viewport.height);
  const share = box.width / largest.width;
  console.log(`${size.name}: the screen is ${box.width.toFixed(1)}x${box.height.toFixed(1)} of ` +
              `${largest.width.toFixed(1)}x${largest.height.toFixed(1)} (${(100 * share).toFixed(1)}%), ` +
              `${box.pixels.join("x")} device pixels`);
  check(Math.abs(box.pixels[0] * 3 - box.pixels[1] * 4) <= 4, `${size.name}: the canvas is ${box.pixels.join("x")}, not 4:3`);
  check(share >= 0.9 && box.height / largest.height >= 0.9, `${size.name}: the screen fills ${(100 * share).toFixed(1)}% of the largest 4:3 area`);
  check(Math.abs(box.width * size.ratio - box.pixels[0]) < 0.5 && Math.abs(box.height * size.ratio - box.pixels[1]) < 0.5,
        `${size.name}: the canvas's ${box.pixels.join("x")} pixels are shown in ${box.width}x${box.height} at ratio ${size.ratio}`);
  const png = await page.screenshot({ scale: "device", animations: "disabled", caret: "initial" });
  const whole = decodePng(png);
  const left = Math.round(box.x * size.ratio), top = Math.round(box.y * size.ratio);
  const [width, height] = box.pixels;
  const shown = { width, height, rgb: new Uint8Array(width * height * 3) };
  for (let y = 0; y < height; ++y)
    shown.rgb.set(whole.rgb.subarray(((top + y) * whole.width + left) * 3, ((top + y) * whole.width + left + width) * 3), y * width * 3);
  checkScaled(checks, shown, expected("menu"), `${size.name}, menu`, options.output);
  if (size.blended)
    console.log(`${size.name}: ${(100 * blendedShare(shown, expected("menu"))).toFixed(2)}% of the menu's device pixels are blended`);
}

// ---- a phone, with taps and inserted text alone

// A tap's click comes after the touch has ended: the test waits for it.
async function tap(page, selector) {
  const clicks = await page.evaluate(() => window.clicks);
  await page.tap(selector);
  await page.waitForFunction((clicks) => window.clicks > clicks, clicks, { timeout: Patience, polling: 20 });
}

async function touchWalk(page, cdp) {
  await page.evaluate(() => {
    window.keyEvents = 0;
    window.clicks = 0;
    document.addEventListener("keydown", () => { window.keyEvents += 1; }, true);
    document.addEventListener("click", () => { window.clicks += 1; }, true);
  });
  check(await page.isVisible("#touch-keys"), "a touch screen shows no on-screen keys");
  for (const name of ["Esc", "Return", "F1", "Up", "Down", "Left", "Right", "Home", "End", "Ins", "Del", "Backspace"]) {
    const key = page.getByRole("button", { name, exact: true });
    const box = (await key.count()) === 1 ? await key.boundingBox() : null;
    check(box && box.width >= 44 && box.height >= 44, `the on-screen key ${name} is ${JSON.stringify(box)}, not 44 pixels`);
  }
  await tap(page, "#typing");
  check(await page.evaluate(() => document.activeElement.id === "typing"), "a tap on the screen does not focus its field");
  check(await page.evaluate(() => !!window.almanor.audio), "a tap does not make the page's sound ready");
  const field = await page.evaluate(() => {
    const typing = document.getElementById("typing");
    return [typing.inputMode, typing.autocapitalize, typing.getAttribute("autocorrect"), typing.spellcheck];
  });
  check(JSON.stringify(field) === JSON.stringify(["text", "none", "off", false]), `the screen's field is ${JSON.stringify(field)}`);
  await page.keyboard.insertText("1");
  await idle(page);
  await tap(page, "#touch-keys [data-code=Enter]");
  await idle(page);
  // A phone's keyboard composes each word and sends no key codes: what it types arrives as
  // it is composed, a letter it takes back as a Backspace.
  const typed = await announcedAfter(page, async () => {
    for (const text of ["x", "c", "ca"]) {
      await cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
      await idle(page);
    }
    await cdp.send("Input.insertText", { text: "ca" });
  });
  check(JSON.stringify(typed) === JSON.stringify(["X", "C", "CA"]),
        `the composed "ca" reached the field as ${JSON.stringify(typed)}`);
  for (const [key, frame] of TappedToTheMapAndBack) {
    await tap(page, `#touch-keys [data-code=${key}]`);
    await expectFrame(page, frame, "phone");
  }
  // A list, the report's print dialog, and the end.
  await tap(page, "#typing");
  await idle(page);
  await page.keyboard.insertText("2");
  await tap(page, "#touch-keys [data-code=Enter]");
  await page.waitForFunction(() => window.almanor.idle() && window.almanor.mirrorLines().some((row) => row.includes("WY - Wyoming")),
                             null, { timeout: Patience, polling: 20 });
  await tap(page, "#touch-keys [data-code=Enter]");
  await page.waitForFunction(() => window.almanor.idle() && window.almanor.mirrorLines().some((row) => row.includes("6) Quit/End")),
                             null, { timeout: Patience, polling: 20 });
  await page.evaluate(() => {
    window.printed = false;
    window.almanor.hooks.printDialog = () => { window.printed = true; };
  });
  await tap(page, "#typing");
  await idle(page);
  await page.keyboard.insertText("4");
  await tap(page, "#touch-keys [data-code=Enter]");
  await page.waitForFunction(() => window.printed, null, { timeout: Patience });
  await idle(page);
  await page.keyboard.insertText("6");
  await tap(page, "#touch-keys [data-code=Enter]");
  await page.waitForFunction(() => window.almanor.ended, null, { timeout: Patience });
  check(await page.evaluate(() => window.keyEvents) === 0, "the touch walk made key events");
}

// ---- loading and failure

async function cannotStart(browser) {
  const cases = [
    { what: "opened from the disk", url: `file://${join(options.site, "index.html")}`, says: /file opened on this computer/ },
    { what: "without almanor.wasm", route: "**/almanor.wasm", says: /could not load its program \(almanor\.wasm\): the site answered 404/ },
    { what: "without almanor.js", route: "**/almanor.js", says: /could not load its program script/ },
    // The page's own script as an old browser's parser meets it: a syntax it lacks.
    { what: "in a browser too old for the page's script", route: options.url, spoil: (html) => html.replace('"use strict";', '"use strict"; class {'),
      says: /This browser is too old/ },
    { what: "without WebAssembly", init: () => { delete window.WebAssembly; }, says: /lacks WebAssembly/ },
  ];
  const context = await browser.newContext({ serviceWorkers: "block" });
  for (const c of cases) {
    const page = await context.newPage();
    if (c.route && c.spoil)
      await page.route(c.route, async (route) => route.fulfill({ body: c.spoil(await (await route.fetch()).text()),
                                                                 contentType: "text/html" }));
    else if (c.route) await page.route(c.route, (route) => route.fulfill({ status: 404, body: "" }));
    if (c.init) await page.addInitScript(c.init);
    const started = Date.now();
    await page.goto(c.url || options.url);
    const alert = page.getByRole("alert");
    await alert.waitFor({ state: "visible", timeout: 10_000 }).catch(() => {});
    const said = (await alert.isVisible()) ? await alert.innerText() : "";
    check(c.says.test(said), `${c.what}: the page said ${JSON.stringify(said)} within 10 s`);
    const loading = await page.isVisible("#loading");
    check(!loading, `${c.what}: the page still shows it is loading`);
    console.log(`${c.what}: told in ${Date.now() - started} ms`);
    await page.close();
  }
  await context.close();
}

async function offline(browser) {
  const context = await browser.newContext({ timezoneId: "UTC" });
  const page = await context.newPage();
  await page.clock.setFixedTime(NineOClock);
  await page.goto(options.url);
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: Patience });
  // Kept: the site at once, the maps in the background after the menu.
  const kept = () => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    if (!navigator.serviceWorker.controller || names.length !== 1) return 0;
    return (await (await caches.open(names[0])).keys()).filter((request) => request.url.includes("/maps/")).length;
  });
  await within(async () => (await kept()) === 50, "the service worker kept the fifty maps");
  const cdp = await context.newCDPSession(page);
  // A test's browser context is a private window, where nothing is installed; that aside.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  const errors = installabilityErrors.filter((error) => error.errorId !== "in-incognito");
  check(errors.length === 0, `the browser would not offer to install the page: ${JSON.stringify(errors)}`);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: Patience });
  await expectFrame(page, "menu", "offline");
  await press(page, "1", "Enter");
  await idle(page);
  await page.keyboard.type("tx");
  await press(page, "Enter");
  await idle(page);
  await press(page, "F1");
  await page.waitForFunction(() => window.almanor.mirrorLines().some((row) => row.trim() === "Texas"), null,
                             { timeout: Patience, polling: 50 });
  // A new build: its service worker takes over with a cache of its own, and the old one goes.
  await context.setOffline(false);
  const worker = join(options.site, "sw.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace(/const Version = "(\w+)"/, 'const Version = "$1next"'));
  const caches_ = () => page.evaluate(() => caches.keys());
  const [old] = await caches_();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  await within(async () => JSON.stringify(await caches_()) === JSON.stringify([`${old}next`]),
               "a new build's cache replaced the old one");
  await context.close();
}

// ---- the browser

const browser = await chromium.launch({
  executablePath: options.chromium,
  headless: true,
  args: ["--no-first-run", "--disable-background-networking",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});

async function newPage(size) {
  const context = await browser.newContext({
    timezoneId: "UTC", viewport: size.viewport, deviceScaleFactor: size.ratio,
    hasTouch: !!size.touch, isMobile: !!size.touch, serviceWorkers: "block",
  });
  await context.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries())).observe({ type: "longtask" });
    window.progressShown = [];
    document.addEventListener("DOMContentLoaded", () => {
      const percent = document.getElementById("percent");
      if (!percent) return;  // the print job's frame
      new MutationObserver(() => window.progressShown.push(percent.textContent))
        .observe(percent, { childList: true, characterData: true, subtree: true });
    });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => check(false, `${size.name}: the page threw: ${error.message}`));
  await page.clock.setFixedTime(NineOClock);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// What the page loads over the network until the menu is up.
function watchLoad(page, cdp) {
  const load = { sizes: new Map(), requests: [], failed: [], bytes: () => [...load.sizes.values()].reduce((a, b) => a + b, 0) };
  cdp.on("Network.loadingFinished", (event) => load.sizes.set(event.requestId, event.encodedDataLength));
  page.on("request", (request) => load.requests.push(request.url()));
  page.on("requestfailed", (request) => load.failed.push(request.url()));
  page.on("response", (response) => { if (response.status() >= 400) load.failed.push(`${response.url()} (${response.status()})`); });
  return load;
}

await checks.run(async () => {
  for (const size of Sizes) {
    const { context, page, cdp } = await newPage(size);
    const load = watchLoad(page, cdp);
    await cdp.send("Network.enable");
    await cdp.send("Performance.enable");
    await page.goto(options.url);
    await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: Patience });
    await screenAtSize(page, size);
    if (size.name === "1366x768") {
      const watched = { requests: [...load.requests], failed: [...load.failed], bytes: load.bytes };
      await cdp.send("Network.disable");
      for (const step of [menuAfterStart, idleAtTheMenu, clockNotAnnounced, capsLock, browserKeysKept,
                          menuAnnouncements, curtainToTheStateScreen, fieldAnnouncements, californiaScreen,
                          californiaMap, openingTune, printedReport, closingScreen, pixelRatioChange])
        await step(page, cdp, watched);
    }
    if (size.name === "phone, portrait") await touchWalk(page, cdp);
    await context.close();
  }
  await cannotStart(browser);
  await offline(browser);
}, () => browser.close());
