// What the page costs while the program waits, in headless Chromium: over a window of
// seconds at the menu before any key, in the abbreviation field (its cursor blinking) and
// at the menu after the keys (the sound ready, silent), the main thread's task time a second (the
// browser's own performance metrics) and the CPU time and wake-ups (context switches of
// every thread) a second of all the browser's processes. Started by page-idle.sh.
import { createRequire } from "node:module";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: { modules: { type: "string" }, url: { type: "string" }, chromium: { type: "string" },
             seconds: { type: "string", default: "10" } },
});
const { chromium } = createRequire(join(options.modules, "/"))("playwright-core");
const seconds = Number(options.seconds);
const ClockTicks = 100;  // of /proc/PID/stat's times, as Linux counts them

// Every process descended from the browser's.
function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch (error) {
      // gone meanwhile
    }
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i)
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  return tree;
}

// CPU seconds and context switches of the processes, all their threads counted.
function usage(pids) {
  let cpu = 0, switches = 0;
  for (const pid of pids) {
    try {
      const line = readFileSync(`/proc/${pid}/stat`, "utf8");
      const stat = line.slice(line.lastIndexOf(")") + 2).split(" ");
      cpu += (Number(stat[11]) + Number(stat[12])) / ClockTicks;
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        const status = readFileSync(`/proc/${pid}/task/${task}/status`, "utf8");
        for (const name of ["voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"])
          switches += Number(status.match(new RegExp(`^${name}:\\s+(\\d+)`, "m"))[1]);
      }
    } catch (error) {
      // gone meanwhile
    }
  }
  return { cpu, switches };
}

async function idle(page) {
  await page.waitForFunction(() => window.almanor && window.almanor.idle(), null, { timeout: 60_000, polling: 50 });
}

async function measure(label, page, cdp, browserPid) {
  await idle(page);
  // Whatever the last key set going (a tune, the sound's silence, the browser's own work
  // after a load) has settled.
  await page.waitForTimeout(5000);
  const taskTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value * 1000;
  const pids = processTree(browserPid);
  const before = { task: await taskTime(), use: usage(pids), at: Date.now() };
  await page.waitForTimeout(seconds * 1000);
  const after = { task: await taskTime(), use: usage(pids), at: Date.now() };
  const elapsed = (after.at - before.at) / 1000;
  const audio = await page.evaluate(() => (window.almanor.audio ? window.almanor.audio.context.state : "none"));
  console.log(`${label}: main thread ${((after.task - before.task) / elapsed).toFixed(1)} ms/s; ` +
              `browser ${(100 * (after.use.cpu - before.use.cpu) / elapsed).toFixed(2)}% CPU, ` +
              `${((after.use.switches - before.use.switches) / elapsed).toFixed(0)} wake-ups/s ` +
              `(${pids.length} processes, sound ${audio})`);
}

const server = await chromium.launchServer({
  executablePath: options.chromium, headless: true,
  args: ["--no-first-run", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
  const browser = await chromium.connect(server.wsEndpoint());
  // Without the service worker, whose keeping of the maps after the menu is no idle cost.
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.goto(options.url);
  await measure("menu, before any key", page, cdp, server.process().pid);
  await page.keyboard.press("1");
  await page.keyboard.press("Enter");
  await measure("abbreviation field, cursor blinking", page, cdp, server.process().pid);
  // An empty entry goes back to the menu.
  await page.keyboard.press("Enter");
  await measure("menu, after the keys", page, cdp, server.process().pid);
  await browser.close();
} finally {
  await server.close();
}
