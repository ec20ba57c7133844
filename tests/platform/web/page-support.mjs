// What the page's tests in either browser share: their checks, the headless platform's
// frames (PPM), screenshots (PNG), the screen as the page shows it, and an area-weighted
// reference scaling in floating point, independent of the program's own fixed-point
// scaler, to hold the screen's device pixels against.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

// The phone's walk from the state field on: the on-screen key tapped, the headless frame
// that follows.
export const TappedToTheMapAndBack = [
  ["Enter", "california"], ["F1", "map"], ["Enter", "california-again"], ["Escape", "menu-again"],
];

// The program's scaler is fixed-point, the reference exact: a channel may differ by one.
const ScalingTolerance = 1;

// Failed checks are told and counted; the run goes on to the end.
export class Checks {
  constructor(label) {
    this.label = label;
    this.failures = 0;
    this.started = Date.now();
  }

  check(condition, what) {
    if (condition) return;
    this.failures += 1;
    console.error(`FAIL (${this.label}): ${what}`);
  }

  // Runs the test's steps, a throw being a failure too, and ends the process with them.
  async run(steps, cleanUp) {
    try {
      await steps();
    } catch (error) {
      this.check(false, error.stack || String(error));
    } finally {
      await cleanUp();
    }
    console.log(`${this.label}: ${((Date.now() - this.started) / 1000).toFixed(1)} s`);
    if (this.failures) process.exit(1);
    console.log(`${this.label}: passed`);
  }
}

// Run in the page once it is idle with every blinking part visible (else null): its
// screen's device pixels, the cursor drawn over it included, as base64 RGBA.
export function shownScreen() {
  if (!window.almanor.idle() || !window.almanor.frameAllVisible) return null;
  const image = window.almanor.shownImage();
  let text = "";
  for (let i = 0; i < image.data.length; i += 0x8000) text += String.fromCharCode(...image.data.subarray(i, i + 0x8000));
  return { width: image.width, height: image.height, rgba: btoa(text) };
}

export function decodeShown(shown) {
  return fromRgba(shown.width, shown.height, Buffer.from(shown.rgba, "base64"));
}

// The shown screen against the headless frame scaled by area to its size; a screen that
// differs is left in the output folder.
export function checkScaled(checks, shown, frame, what, output) {
  const result = compare(shown, areaScaled(frame, shown.width, shown.height), ScalingTolerance);
  if (result.differing !== 0) writePpm(join(output, `${what.replace(/[^\w]+/g, "-")}-shown.ppm`), shown);
  checks.check(result.differing === 0, `${what}: ${result.sizes || `${result.differing} pixels differ from the ` +
               `headless frame scaled by area, the first at (${result.first}), by up to ${result.largest}`}; the ` +
               `shown screen is in ${output}`);
}

// { width, height, rgb } with three bytes a pixel.
export function readPpm(file) {
  const bytes = readFileSync(file);
  const header = bytes.toString("latin1", 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file} is not an 8-bit PPM`);
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length) };
}

export function writePpm(file, frame) {
  writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${frame.width} ${frame.height}\n255\n`), Buffer.from(frame.rgb)]));
}

// An 8-bit RGB or RGBA PNG, not interlaced, as browsers write screenshots.
export function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("an unexpected PNG");
      channels = colour === 2 ? 3 : 4;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0, up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + predicted) & 0xFF;
    }
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) rgb[(y * width + x) * 3 + c] = line[x * channels + c];
    previous = line;
  }
  return { width, height, rgb };
}

// Canvas image data (four bytes a pixel) as a frame.
export function fromRgba(width, height, rgba) {
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4) {
    rgb[j++] = rgba[i];
    rgb[j++] = rgba[i + 1];
    rgb[j++] = rgba[i + 2];
  }
  return { width, height, rgb };
}

// For each target pixel of one axis, the frame pixels it covers and how much of each.
function axisWeights(frameLength, targetLength) {
  const scale = frameLength / targetLength;
  const axis = [];
  for (let t = 0; t < targetLength; ++t) {
    const low = t * scale, high = (t + 1) * scale;
    const taps = [];
    for (let f = Math.floor(low); f < Math.min(frameLength, Math.ceil(high)); ++f) {
      const overlap = Math.min(high, f + 1) - Math.max(low, f);
      if (overlap > 1e-9) taps.push([f, overlap / scale]);
    }
    axis.push(taps);
  }
  return axis;
}

// Each target pixel the exact average of the frame area under it.
export function areaScaled(frame, width, height) {
  const across = axisWeights(frame.width, width), down = axisWeights(frame.height, height);
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const sum = [0, 0, 0];
      for (const [fy, wy] of down[y])
        for (const [fx, wx] of across[x]) {
          const i = (fy * frame.width + fx) * 3;
          for (let c = 0; c < 3; ++c) sum[c] += wx * wy * frame.rgb[i + c];
        }
      for (let c = 0; c < 3; ++c) rgb[(y * width + x) * 3 + c] = Math.round(sum[c]);
    }
  return { width, height, rgb };
}

// Where two frames of one size differ by more than the tolerance in any channel.
export function compare(shown, expected, tolerance) {
  if (shown.width !== expected.width || shown.height !== expected.height)
    return { sizes: `${shown.width}x${shown.height} against ${expected.width}x${expected.height}`, differing: -1 };
  let differing = 0, first = -1, largest = 0;
  for (let p = 0; p < shown.width * shown.height; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(shown.rgb[p * 3 + c] - expected.rgb[p * 3 + c]));
    largest = Math.max(largest, worst);
    if (worst > tolerance) {
      if (first < 0) first = p;
      ++differing;
    }
  }
  return { differing, largest, first: first < 0 ? null : [first % shown.width, Math.floor(first / shown.width)] };
}

// The share of a scaled frame's pixels that blend two or more frame pixels of different
// colours: a colour none of the frame's pixels have.
export function blendedShare(scaled, frame) {
  const colours = new Set();
  for (let i = 0; i < frame.rgb.length; i += 3)
    colours.add((frame.rgb[i] << 16) | (frame.rgb[i + 1] << 8) | frame.rgb[i + 2]);
  let blended = 0;
  for (let i = 0; i < scaled.rgb.length; i += 3)
    if (!colours.has((scaled.rgb[i] << 16) | (scaled.rgb[i + 1] << 8) | scaled.rgb[i + 2])) ++blended;
  return blended / (scaled.width * scaled.height);
}
