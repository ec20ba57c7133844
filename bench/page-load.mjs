// How long the page takes to reach the program's main menu over a slow link (1.6 Mbit/s
// down, 750 kbit/s up, 150 ms round trips, as Lighthouse's mobile settings have it), on a
// first visit with nothing cached, in headless Chromium: from the navigation's start to the
// program waiting at the menu, and the bytes that came meanwhile. Started by page-figures.sh.
import { createRequire } from "node:module";
import { join } from "node:path";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: { modules: { type: "string" }, url: { type: "string" }, chromium: { type: "string" },
             runs: { type: "string", default: "3" } },
});
const { chromium } = createRequire(join(options.modules, "/"))("playwright-core");
const Link = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

const browser = await chromium.launch({
  executablePath: options.chromium, headless: true,
  args: ["--no-first-run", "--disable-background-networking",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
  const times = [];
  for (let run = 0; run < Number(options.runs); ++run) {
    const context = await browser.newContext({ viewport: { width: 412, height: 823 }, serviceWorkers: "block" });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", Link);
    let bytes = 0;
    cdp.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
    await page.goto(options.url, { waitUntil: "commit" });
    await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: 120_000, polling: 20 });
    const menu = await page.evaluate(() => performance.now());
    times.push(menu);
    console.log(`run ${run + 1}: the menu after ${(menu / 1000).toFixed(2)} s, ${(bytes / 1024).toFixed(0)} KB loaded`);
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`time to the menu over 1.6 Mbit/s: median ${(times[Math.floor(times.length / 2)] / 1000).toFixed(2)} s`);
} finally {
  await browser.close();
}
