// The web page in headless Chromium, driven like a user with keys: its canvas pixel for
// pixel against the headless platform's frames, its text mirror against the desktop
// program's screen, its print job against the desktop program's file printer, the
// curtain's duration, the page's idleness at the menu and the tune the speaker schedules.
// Started by run-page-test.sh, which prepares the expected files.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: {
    modules: { type: "string" }, url: { type: "string" }, expected: { type: "string" },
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

let failures = 0;
function check(condition, what) {
  if (condition) return;
  failures += 1;
  console.error(`FAIL (web page): ${what}`);
}

function readPpm(file) {
  const bytes = readFileSync(file);
  const header = bytes.toString("latin1", 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file} is not an 8-bit PPM`);
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length) };
}

function writePpm(file, frame) {
  writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${frame.width} ${frame.height}\n255\n`), frame.rgb]));
}

// The canvas once the program waits for a key with every blinking part visible.
async function settledCanvas(page) {
  const handle = await page.waitForFunction(() => {
    if (!window.almanor.idle() || !window.almanor.frameAllVisible) return null;
    const canvas = document.getElementById("screen");
    const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(canvas.width * canvas.height * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      rgb[j++] = rgba[i];
      rgb[j++] = rgba[i + 1];
      rgb[j++] = rgba[i + 2];
    }
    let text = "";
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  }, null, { timeout: Patience, polling: 20 });
  const frame = await handle.jsonValue();
  return { ...frame, rgb: Buffer.from(frame.rgb, "base64") };
}

async function expectFrame(page, name) {
  const expected = readPpm(join(options.expected, "frames", `${name}.ppm`));
  const shown = await settledCanvas(page);
  if (shown.width !== expected.width || shown.height !== expected.height) {
    check(false, `${name}: the canvas is ${shown.width}x${shown.height}, the frame ${expected.width}x${expected.height}`);
    return;
  }
  let differing = 0, first = -1;
  for (let p = 0; p < shown.width * shown.height; ++p) {
    const i = p * 3;
    if (shown.rgb[i] !== expected.rgb[i] || shown.rgb[i + 1] !== expected.rgb[i + 1] || shown.rgb[i + 2] !== expected.rgb[i + 2]) {
      if (first < 0) first = p;
      ++differing;
    }
  }
  if (differing) writePpm(join(options.output, `${name}-shown.ppm`), shown);
  check(differing === 0, `${name}: ${differing} pixels differ from the headless frame, the first at ` +
        `(${first % shown.width}, ${Math.floor(first / shown.width)}); the canvas is in ${options.output}`);
}

async function idle(page) {
  await page.waitForFunction(() => window.almanor.idle(), null, { timeout: Patience, polling: 20 });
}

async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// Caps Lock as the browser reports it; the protocol that drives Chromium cannot set it.
async function setCapsLock(page, on) {
  await page.evaluate((on) => {
    const init = { key: "CapsLock", code: "CapsLock", modifierCapsLock: on, bubbles: true };
    document.getElementById("screen").dispatchEvent(new KeyboardEvent("keydown", init));
    document.getElementById("screen").dispatchEvent(new KeyboardEvent("keyup", init));
  }, on);
}

function trimmedLines(text) {
  const lines = text.split("\n").map((line) => line.trimEnd());
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  return lines;
}

async function mirror(page) {
  return trimmedLines((await page.evaluate(() => window.almanor.mirrorLines())).join("\n"));
}

// ---- the cases, one run of the program from start to end

async function menuAfterStart(page) {
  await expectFrame(page, "menu");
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

async function capsLock(page) {
  await setCapsLock(page, true);
  await expectFrame(page, "caps");
  await setCapsLock(page, false);
  await expectFrame(page, "menu");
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
  await expectFrame(page, "menu");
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

async function californiaScreen(page) {
  await page.keyboard.type("ca");
  await press(page, "Enter");
  await expectFrame(page, "california");
  const desktop = trimmedLines(readFileSync(join(options.expected, "california.txt"), "utf8"));
  const shown = await mirror(page);
  check(JSON.stringify(shown) === JSON.stringify(desktop),
        `the text mirror does not hold the California screen's rows:\n${shown.join("\n")}\n--- the desktop shows:\n${desktop.join("\n")}`);
}

async function californiaMap(page) {
  await press(page, "F1");
  await expectFrame(page, "map");
  const captions = await mirror(page);
  for (const caption of ["California", "Capital is:", "SACRAMENTO", "156297 sq miles", "29839250"])
    check(captions.some((line) => line.trim() === caption), `the map's caption "${caption}" is not in the text mirror`);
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
  check(await page.evaluate(() => document.activeElement === document.getElementById("screen")),
        "the keys do not go back to the screen after the print dialog");
}

async function closingScreen(page) {
  await press(page, "6", "Enter");
  await page.waitForFunction(() => window.almanor.ended, null, { timeout: Patience });
  const rows = await mirror(page);
  check(rows.some((row) => row.includes("Thanks for supporting the Almanor")), "the closing screen is not on the page");
  const offer = await page.evaluate(() => document.getElementById("status-line").innerText);
  check(/Start again/.test(offer), `after the end the page offers "${offer}"`);
  await page.getByRole("button", { name: "Start again" }).click();
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: Patience });
  await expectFrame(page, "menu");
}

async function withoutWebAssembly(context) {
  const page = await context.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(options.url);
  check(await page.isVisible("#no-webassembly"), "a browser without WebAssembly is not told so");
  await page.close();
}

// ---- the browser

const browser = await chromium.launch({
  executablePath: options.chromium,
  headless: true,
  args: ["--no-first-run", "--disable-background-networking",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
  const context = await browser.newContext({ timezoneId: "UTC", viewport: { width: 1280, height: 900 } });
  // The menu clock reads 9:00 am, as on the headless platform; the monotonic clock runs on.
  await context.addInitScript(() => {
    const RealDate = Date;
    const nine = RealDate.UTC(2024, 0, 1, 9, 0, 0);
    window.Date = class extends RealDate {
      constructor(...args) { super(...(args.length ? args : [nine])); }
      static now() { return nine; }
    };
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries())).observe({ type: "longtask" });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => check(false, `the page threw: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.goto(options.url);
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: Patience });
  for (const step of [menuAfterStart, idleAtTheMenu, capsLock, browserKeysKept, curtainToTheStateScreen,
                      californiaScreen, californiaMap, openingTune, printedReport, closingScreen])
    await step(page, cdp);
  await withoutWebAssembly(context);
} catch (error) {
  check(false, error.stack || String(error));
} finally {
  await browser.close();
}
if (failures) process.exit(1);
console.log("web page: passed");
