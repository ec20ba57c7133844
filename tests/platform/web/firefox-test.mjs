// The web page in a second engine, Firefox ESR, driven over WebDriver BiDi: the desktop walk
// by keys and the phone walk by taps and inserted text alone, the canvas held against an
// area-weighted reference scaling of the headless platform's frames. Started by
// run-page-test.sh after the Chromium test, with the same expected files.
import { createRequire } from "node:module";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { checkScaled, Checks, decodeShown, readPpm, shownScreen, TappedToTheMapAndBack } from "./page-support.mjs";

const { values: options } = parseArgs({
  options: { modules: { type: "string" }, url: { type: "string" }, expected: { type: "string" },
             output: { type: "string" }, firefox: { type: "string" } },
});
const puppeteer = createRequire(join(options.modules, "/"))("puppeteer-core");

const Patience = 60_000;
const checks = new Checks("web page in Firefox");
const check = (condition, what) => checks.check(condition, what);

async function idle(page) {
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), { timeout: Patience, polling: 20 });
}

async function expectFrame(page, name, where) {
  const shown = await (await page.waitForFunction(shownScreen, { timeout: Patience, polling: 20 })).jsonValue();
  checkScaled(checks, decodeShown(shown), readPpm(join(options.expected, "frames", `${name}.ppm`)), `Firefox, ${where}, ${name}`,
              options.output);
}

async function announcedAfter(page, act) {
  const before = await page.evaluate(() => window.almanor.announcements.length);
  await act();
  await idle(page);
  return page.evaluate((from) => window.almanor.announcements.slice(from), before);
}

async function open(browser, viewport) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => check(false, `the page threw: ${error.message}`));
  await page.setViewport(viewport);
  // The menu clock reads 9:00 am, as on the headless platform.
  await page.evaluateOnNewDocument(() => {
    const RealDate = Date;
    const nine = RealDate.UTC(2024, 0, 1, 9, 0, 30);
    const offset = new RealDate(nine).getTimezoneOffset() * 60_000;
    window.Date = class extends RealDate {
      constructor(...args) { super(...(args.length ? args : [nine + offset])); }
      static now() { return nine + offset; }
    };
  });
  await page.goto(options.url);
  await idle(page);
  return page;
}

async function desktopWalk(browser) {
  const page = await open(browser, { width: 1366, height: 768 });
  await expectFrame(page, "menu", "desktop");
  const down = await announcedAfter(page, () => page.keyboard.press("ArrowDown"));
  check(JSON.stringify(down) === JSON.stringify(["2) State Names and Abbreviations"]), `after Down: ${JSON.stringify(down)}`);
  await page.keyboard.press("1");
  await page.keyboard.press("Enter");
  await idle(page);
  const typed = await announcedAfter(page, () => page.keyboard.type("ca"));
  check(typed[typed.length - 1] === "CA", `typing "ca" was told as ${JSON.stringify(typed)}`);
  await page.keyboard.press("Enter");
  await expectFrame(page, "california", "desktop");
  await page.keyboard.press("F1");
  await expectFrame(page, "map", "desktop");
  const fetched = await page.evaluate(() => window.almanor.fetched);
  check(JSON.stringify(fetched) === JSON.stringify(["CA.PCX"]), `the page fetched ${JSON.stringify(fetched)}`);
  await page.keyboard.press("Escape");
  await expectFrame(page, "california-again", "desktop");
  await page.keyboard.press("Escape");
  await expectFrame(page, "menu-again", "desktop");
  await page.close();
}

// A tap's click comes after the touch has ended.
async function tap(page, selector) {
  const clicks = await page.evaluate(() => window.clicks);
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction((clicks) => window.clicks > clicks, { timeout: Patience, polling: 20 }, clicks);
}

// What a phone's keyboard sends: text without key events.
async function insertText(page, text) {
  await page.evaluate((text) => document.execCommand("insertText", false, text), text);
  await idle(page);
}

async function touchWalk(browser) {
  const page = await open(browser, { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.evaluate(() => {
    window.keyEvents = 0;
    window.clicks = 0;
    document.addEventListener("keydown", () => { window.keyEvents += 1; }, true);
    document.addEventListener("click", () => { window.clicks += 1; }, true);
  });
  if (await page.evaluate(() => document.getElementById("touch-keys").hidden)) await tap(page, "#keys-button");
  await tap(page, "#typing");
  check(await page.evaluate(() => document.activeElement.id === "typing"), "a tap on the screen does not focus its field");
  await insertText(page, "1");
  await tap(page, "#touch-keys [data-code=Enter]");
  await idle(page);
  const typed = await announcedAfter(page, () => insertText(page, "ca"));
  check(typed[typed.length - 1] === "CA", `inserting "ca" was told as ${JSON.stringify(typed)}`);
  for (const [key, frame] of TappedToTheMapAndBack) {
    await tap(page, `#touch-keys [data-code=${key}]`);
    await expectFrame(page, frame, "phone");
  }
  check(await page.evaluate(() => window.keyEvents) === 0, "the touch walk made key events");
  await page.close();
}

const browser = await puppeteer.launch({
  browser: "firefox", executablePath: options.firefox, headless: true, protocol: "webDriverBiDi",
  // No updates, telemetry or first-run pages of its own.
  extraPrefsFirefox: { "app.update.enabled": false, "datareporting.policy.dataSubmissionEnabled": false,
                       "browser.shell.checkDefaultBrowser": false },
});
await checks.run(async () => {
  await desktopWalk(browser);
  await touchWalk(browser);
}, () => browser.close());
