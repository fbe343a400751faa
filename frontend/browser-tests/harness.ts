import { mkdtempSync, readFileSync, rmSync, mkdirSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';

const dist = fileURLToPath(new URL('../dist', import.meta.url));
export const screenshotDir = fileURLToPath(new URL('../../build/page-screenshots', import.meta.url));

const types: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
};

/** Serves the built page from 127.0.0.1 on a free port, as the shell serves it from memory. */
export async function serveDist(): Promise<{ origin: string; close: () => Promise<void> }> {
  const server: Server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://localhost').pathname;
    const file = normalize(join(dist, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(dist)) throw new Error('outside dist');
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((done) => server.close(() => done())),
  };
}

const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

/** Debian's Chromium with a fresh profile that is removed on close. */
export async function launchBrowser(): Promise<{ context: BrowserContext; close: () => Promise<void> }> {
  const profile = mkdtempSync(join(tmpdir(), 'deza-page-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.DEZA_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    viewport: { width: 680, height: 860 },
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/**
 * The built page served and Chromium opened for one test file, both closed after its tests;
 * the fields are set once its first test runs.
 */
export function servedPage() {
  const served = {} as {
    server: Awaited<ReturnType<typeof serveDist>>;
    browser: Awaited<ReturnType<typeof launchBrowser>>;
  };
  beforeAll(async () => {
    served.server = await serveDist();
    served.browser = await launchBrowser();
  });
  afterAll(async () => {
    await served.browser?.close();
    await served.server?.close();
  });
  return served;
}

/**
 * Stands in for the shell's bindings: every App call but PrepareEngine stays pending until the
 * test answers it through `window.__fakeHost`, and a drop is delivered only where the element
 * under the drop point or one of its ancestors is a drop target, as the shell does in
 * drop-target mode.
 */
function installFakeHost(options: { app: boolean; runtime: boolean; language: string }) {
  type Pending = { method: string; resolve: (v: unknown) => void; reject: (e: Error) => void };
  const pending: Pending[] = [];
  const calls: { method: string; args: unknown[] }[] = [];
  const listeners = new Map<string, Set<(data: unknown) => void>>();
  let dropHandler: ((x: number, y: number, paths: string[]) => void) | null = null;
  const take = (method: string) => {
    const index = pending.findIndex((p) => p.method === method);
    if (index < 0) throw new Error(`no pending ${method} call`);
    return pending.splice(index, 1)[0];
  };
  const methods = [
    'Status', 'Setup', 'CancelSetup', 'SelectDocuments', 'SelectFolder', 'ListDocuments', 'SelectOutput',
    'CheckDocument', 'DetectSetLanguage', 'Redact', 'RedactInSet', 'OpenFromSet', 'RemoveFromSet', 'ReviewRedaction',
    'ValueLists', 'SetValueList', 'CancelRedaction',
    'SaveRedactedFile', 'SaveAll', 'DiscardRedaction', 'RevealDocument', 'About', 'OpenUserGuide',
  ];
  const app = {
    ...Object.fromEntries(
      methods.map((method) => [
        method,
        (...args: unknown[]) => {
          calls.push({ method, args });
          return new Promise((resolve, reject) => pending.push({ method, resolve, reject }));
        },
      ]),
    ),
    // Nothing waits for the engine to be prepared, so the fake answers at once.
    PrepareEngine: () => Promise.resolve(),
    // The window's language is the desktop's, `options.language`, until the page chooses one.
    InterfaceLanguage: () => Promise.resolve({ language: options.language, desktop: options.language, chosen: '' }),
    SetInterfaceLanguage: (code: string) => {
      calls.push({ method: 'SetInterfaceLanguage', args: [code] });
      return Promise.resolve({ language: code || options.language, desktop: options.language, chosen: code });
    },
  };
  const runtime = {
    EventsOn(name: string, callback: (data: unknown) => void) {
      const set = listeners.get(name) ?? new Set();
      set.add(callback);
      listeners.set(name, set);
      return () => set.delete(callback);
    },
    OnFileDrop(handler: typeof dropHandler, useDropTarget: boolean) {
      if (!useDropTarget) throw new Error('expected drop-target mode');
      dropHandler = handler;
    },
    OnFileDropOff() {
      dropHandler = null;
    },
  };
  const fake = {
    calls,
    pendingMethods: () => pending.map((p) => p.method),
    resolve: (method: string, value?: unknown) => take(method).resolve(value),
    reject: (method: string, text: string) => take(method).reject(new Error(text)),
    emit: (name: string, data: unknown) => listeners.get(name)?.forEach((listener) => listener(data)),
    /** Drops at a viewport point; returns whether the page was handed the paths. */
    dropAt(x: number, y: number, paths: string[]) {
      let isTarget = false;
      for (let element = document.elementFromPoint(x, y); element && !isTarget; element = element.parentElement)
        isTarget = getComputedStyle(element).getPropertyValue('--deza-drop-target').trim() === 'drop';
      if (!isTarget || !dropHandler) return false;
      dropHandler(x, y, paths);
      return true;
    },
  };
  Object.assign(window, { __fakeHost: fake });
  Object.assign(window, {
    deza: { App: options.app ? app : undefined, runtime: options.runtime ? runtime : undefined },
  });
}

interface PageFake {
  calls: { method: string; args: unknown[] }[];
  pendingMethods(): string[];
  resolve(method: string, value?: unknown): void;
  reject(method: string, text: string): void;
  emit(name: string, data: unknown): void;
  dropAt(x: number, y: number, paths: string[]): boolean;
}

declare global {
  interface Window {
    __fakeHost: PageFake;
  }
}

/** The fake host inside the page, driven from the test. */
export function fakeHostOf(page: Page) {
  return {
    calls: () => page.evaluate(() => window.__fakeHost.calls),
    pending: () => page.evaluate(() => window.__fakeHost.pendingMethods()),
    resolve: (method: string, value?: unknown) =>
      page.evaluate(([m, v]) => window.__fakeHost.resolve(m as string, v), [method, value] as const),
    reject: (method: string, text: string) =>
      page.evaluate(([m, t]) => window.__fakeHost.reject(m, t), [method, text] as const),
    emit: (name: string, data: unknown) =>
      page.evaluate(([n, d]) => window.__fakeHost.emit(n as string, d), [name, data] as const),
    dropAt: (x: number, y: number, paths: string[]) =>
      page.evaluate(([a, b, p]) => window.__fakeHost.dropAt(a, b, p), [x, y, paths] as const),
  };
}

export type FakeHostHandle = ReturnType<typeof fakeHostOf>;

/** Opens the page with the fake host; `errors` collects uncaught page errors. */
export async function openPage(
  context: BrowserContext,
  origin: string,
  options: { app?: boolean; runtime?: boolean; language?: string } = {},
): Promise<{ page: Page; host: FakeHostHandle; errors: string[] }> {
  const page = await context.newPage();
  await page.addInitScript(installFakeHost, {
    app: options.app ?? true,
    runtime: options.runtime ?? true,
    language: options.language ?? 'en',
  });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${origin}/`);
  return { page, host: fakeHostOf(page), errors };
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

/** Runs the axe-core audit over the whole page and returns its violations, described. */
export async function auditAccessibility(page: Page): Promise<string[]> {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run: (c: Document) => Promise<{ violations: { id: string; nodes: { target: string[]; failureSummary?: string }[] }[] }> } }).axe;
    const { violations } = await axe.run(document);
    return violations.flatMap((v) => v.nodes.map((n) => `${v.id} at ${n.target.join(' ')}: ${n.failureSummary ?? ''}`));
  });
}

export async function screenshot(page: Page, name: string) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`), fullPage: true });
}
