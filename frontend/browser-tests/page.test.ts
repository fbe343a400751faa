import type { Locator, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  auditAccessibility,
  openPage,
  screenshot,
  servedPage,
  type FakeHostHandle,
} from './harness';
import type { Review } from '../src/host';
import { review } from '../tests/review-fixture';

const served = servedPage();

const accent6 = 'rgb(0, 131, 193)';
const accent0 = 'rgb(237, 247, 254)';
const accent7 = 'rgb(0, 103, 157)';
const error6 = 'rgb(220, 81, 77)';
const neutral3 = 'rgb(212, 208, 203)';

async function expectAccessible(page: Page) {
  expect(await auditAccessibility(page)).toEqual([]);
}

function css(locator: Locator, property: string) {
  return locator.evaluate((element, p) => getComputedStyle(element).getPropertyValue(p), property);
}

async function center(locator: Locator) {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function openReady() {
  const opened = await openPage(served.browser.context, served.server.origin);
  await opened.page.getByText('Checking language support…').waitFor();
  await opened.host.resolve('Status', { ready: true, dataDirectory: '/home/me/.config/ZaraDeroru' });
  await opened.page.locator('.document-dropzone').waitFor();
  return opened;
}

async function lastCall(host: FakeHostHandle) {
  return (await host.calls()).at(-1);
}

/** Answers the review call the page makes once a redaction or a change of decisions is in. */
async function answerReview(host: FakeHostHandle, answer: Review) {
  await expect.poll(() => host.pending()).toContain('ReviewRedaction');
  await host.resolve('ReviewRedaction', answer);
}

describe('setup flow', () => {
  it('goes from checking to setup, shows live progress and ends ready', async () => {
    const { page, host, errors } = await openPage(served.browser.context, served.server.origin);
    const heading = page.getByRole('heading', { level: 1, name: 'Set up Deza Redact' });
    await page.getByRole('status').getByText('Checking language support…').waitFor();
    expect(await heading.isVisible()).toBe(true);
    expect(await page.locator('.document-dropzone').count()).toBe(0);
    await screenshot(page, '01-checking');
    await expectAccessible(page);

    await host.resolve('Status', { ready: false, dataDirectory: '/d' });
    const start = page.getByRole('button', { name: 'Download and set up' });
    await start.waitFor();
    await screenshot(page, '02-setup');
    await expectAccessible(page);

    // Two clicks in one task, before the page can redraw the button as loading.
    await start.evaluate((button: HTMLElement) => {
      button.click();
      button.click();
    });
    const bar = page.getByRole('progressbar', { name: 'Setup progress' });
    await bar.waitFor({ state: 'attached' });
    expect(await bar.getAttribute('aria-valuenow')).toBe('0');
    expect(await page.getByText('Preparing setup').isVisible()).toBe(true);

    // A download shows its bytes on the step's row, at its right.
    await host.emit('setup:progress', {
      stage: 'Downloading English language support',
      percent: 40,
      received: 12_345_678,
      total: 45_800_000,
    });
    const size = page.getByText('12.3 of 45.8 MB');
    await size.waitFor();
    const step = await page.getByRole('status').getByText('Downloading English language support').boundingBox();
    const bytes = await size.boundingBox();
    expect(Math.abs(step!.y + step!.height / 2 - (bytes!.y + bytes!.height / 2))).toBeLessThan(2);
    expect(bytes!.x).toBeGreaterThan(step!.x + step!.width);
    await screenshot(page, '03-download-size');
    await expectAccessible(page);

    await host.emit('setup:progress', { stage: 'Checking the installation', percent: 95 });
    await page.getByText('Checking the installation').waitFor();
    expect(await size.count()).toBe(0);
    expect(await bar.getAttribute('aria-valuenow')).toBe('95');
    const filled = () =>
      bar.evaluate((b) => b.getBoundingClientRect().width / b.parentElement!.getBoundingClientRect().width);
    await expect.poll(filled).toBeCloseTo(0.95, 2);
    // The accent of the primary buttons, not the theme's neutral primary colour.
    expect(await css(bar, 'background-color')).toBe(accent7);
    expect(await css(bar.locator('..'), 'height')).toBe('8px');
    expect(await css(bar.locator('..'), 'border-radius')).toBe('2px');
    expect((await host.calls()).filter((c) => c.method === 'Setup')).toHaveLength(1);
    expect(await page.getByRole('button', { name: 'Cancel setup' }).isEnabled()).toBe(true);
    await screenshot(page, '03-progress');
    await expectAccessible(page);

    await page.getByRole('button', { name: 'Cancel setup' }).click();
    await host.resolve('CancelSetup');
    await host.reject('Setup', 'Setup cancelled. You can resume it at any time.');
    // A first setup stopped half way leaves no installation to go back to.
    await expect.poll(() => host.pending()).toContain('Status');
    await host.resolve('Status', { ready: false, dataDirectory: '/d' });
    await page.getByRole('button', { name: 'Resume setup' }).waitFor();
    // A cancel is the user's choice: said in the body's colour, not as an error.
    const notice = page.getByRole('status').getByText('Setup cancelled. You can resume it at any time.');
    expect(await css(notice, 'color')).toBe(await css(page.getByText('Deza will download about 350 MB', { exact: false }), 'color'));
    expect(await page.getByRole('alert').count()).toBe(0);
    expect(await bar.count()).toBe(0);
    await screenshot(page, '04-setup-cancelled');
    await expectAccessible(page);

    await page.getByRole('button', { name: 'Resume setup' }).click();
    await page.getByText('Preparing setup').waitFor();
    await host.resolve('Setup');
    await page.locator('.document-dropzone').waitFor();
    expect(await heading.count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Repair setup' }).isEnabled()).toBe(true);

    await page.getByRole('button', { name: 'Repair setup' }).click();
    const dialog = page.getByRole('dialog', { name: 'Repair the installation?' });
    await dialog.waitFor();
    await expect.poll(() => css(dialog, 'opacity')).toBe('1');
    await screenshot(page, '04-repair-question');
    await expectAccessible(page);
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect((await host.calls()).filter((c) => c.method === 'Setup')).toHaveLength(2);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('outside the desktop app asks to open it and subscribes to nothing', async () => {
    const { page, host, errors } = await openPage(served.browser.context, served.server.origin, { app: false, runtime: false });
    await page.getByText('Open the desktop app to set up local redaction.').waitFor();
    expect(await page.getByRole('button', { name: 'Retry setup' }).isVisible()).toBe(true);
    expect(await host.calls()).toEqual([]);
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('document redaction flow', () => {
  it('redacts a dropped document, saves, reveals and starts over', async () => {
    const { page, host, errors } = await openReady();
    await screenshot(page, '05-ready');
    const repairWidth = (await page.getByRole('button', { name: 'Repair setup' }).boundingBox())!.width;
    await expectAccessible(page);

    // A drop outside the drop zone is not handed to the page.
    const footer = page.getByText('Your documents stay on your device.');
    const outside = await center(footer);
    expect(await host.dropAt(outside.x, outside.y, ['/home/me/report.docx'])).toBe(false);

    const zone = page.locator('.document-dropzone');
    const inside = await center(zone);
    expect(await host.dropAt(inside.x, inside.y, ['/home/me/report.docx'])).toBe(true);
    await zone.getByText('report.docx').waitFor();
    expect(await lastCall(host)).toEqual({ method: 'CheckDocument', args: ['/home/me/report.docx'] });
    await host.resolve('CheckDocument', { language: '', problem: '' });
    expect(await zone.getByText('Ready to redact').isVisible()).toBe(true);
    expect(await page.locator('.file-path').textContent()).toBe('/home/me/report.docx');
    await page.getByRole('radio', { name: 'French' }).check();
    await screenshot(page, '06-chosen');
    await expectAccessible(page);

    await page.getByRole('button', { name: 'Redact document' }).click();
    await page.getByText('Processing locally. This may take a moment.').waitFor();
    // The busy button still reads what it does, beside its spinner.
    const busy = page.getByRole('button', { name: 'Redacting document…' });
    await expect.poll(() => css(busy.locator('.mantine-Button-inner'), 'opacity')).toBe('1');
    expect(await busy.locator('.mantine-Loader-root').count()).toBe(1);
    expect(await lastCall(host)).toEqual({ method: 'Redact', args: ['/home/me/report.docx', 'fr'] });
    expect(await page.getByRole('radio', { name: 'English' }).isDisabled()).toBe(true);
    const repairButton = page.getByRole('button', { name: 'Repair setup' });
    expect(await repairButton.isDisabled()).toBe(true);
    // Disabled, it keeps the place and width it has when enabled.
    expect((await repairButton.boundingBox())!.width).toBe(repairWidth);
    // A drop during the run is ignored without a message.
    expect(await host.dropAt(inside.x, inside.y, ['/home/me/other.md'])).toBe(true);
    expect(await page.getByRole('alert').count()).toBe(0);
    await screenshot(page, '07-redacting');
    await expectAccessible(page);

    await host.resolve('Redact', {
      output: '',
      counts: { PERSON: 2, EMAIL: 1 },
      warnings: ['Comments were not scanned.', 'Headers of embedded charts were not scanned.'],
    });
    await answerReview(host, review({ document: 'report.docx', counts: { PERSON: 2, EMAIL: 1 } }));
    await page.getByRole('heading', { level: 1, name: '3 personal details redacted' }).waitFor();
    expect(await page.getByRole('status').getByText('report.docx · French').isVisible()).toBe(true);
    expect(await css(page.getByRole('alert'), 'background-color')).toBe('rgb(255, 236, 201)');
    expect(await page.getByRole('alert').locator('p').allTextContents()).toEqual([
      'Comments were not scanned.',
      'Headers of embedded charts were not scanned.',
    ]);
    await screenshot(page, '08-redacted');
    await expectAccessible(page);

    await page.getByRole('button', { name: 'Save redacted file' }).click();
    expect(await lastCall(host)).toEqual({ method: 'SelectOutput', args: ['/home/me/report.docx'] });
    await host.resolve('SelectOutput', '/home/me/out/report_pii.docx');
    await expect.poll(() => host.pending()).toEqual(['SaveRedactedFile']);
    await host.resolve('SaveRedactedFile', '/home/me/out/report_pii.docx');
    await page.getByRole('button', { name: 'Go to document folder' }).waitFor();
    expect(await page.getByText('Saved to report_pii.docx', { exact: true }).isVisible()).toBe(true);
    await screenshot(page, '09-saved');
    await expectAccessible(page);

    await page.getByRole('button', { name: 'Go to document folder' }).click();
    expect(await lastCall(host)).toEqual({ method: 'RevealDocument', args: [] });
    await host.resolve('RevealDocument');

    await page.getByRole('button', { name: 'Redact another document' }).click();
    await host.resolve('DiscardRedaction');
    await zone.getByText('Drop your document here').waitFor();
    expect(await page.getByRole('radio', { name: 'French' }).isChecked()).toBe(true);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('shows a failed redaction under the drop zone with the error look', async () => {
    const { page, host, errors } = await openReady();
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['C:\\Reports\\q3.docx']);
    await page.locator('.document-dropzone').getByText('q3.docx').waitFor();
    await host.resolve('CheckDocument', { language: '', problem: '' });
    await page.getByRole('button', { name: 'Redact document' }).click();
    await host.reject('Redact', 'Please wait for the current task to finish.');
    const message = page.locator('#document-file-error').getByRole('alert');
    await message.waitFor();
    expect(await message.textContent()).toBe('Please wait for the current task to finish.');
    expect(await css(message, 'color')).toBe('rgb(180, 61, 59)');
    const zone = page.locator('.document-dropzone');
    expect(await zone.getAttribute('aria-invalid')).toBe('true');
    await expect.poll(() => css(zone, 'border-top-color')).toBe(error6);
    await screenshot(page, '10-file-error');
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('the document language', () => {
  it('preselects the detected language and asks before redacting in another', async () => {
    const { page, host, errors } = await openReady();
    const zone = page.locator('.document-dropzone');
    const inside = await center(zone);
    expect(await host.dropAt(inside.x, inside.y, ['/home/me/letter.docx'])).toBe(true);
    await host.resolve('CheckDocument', { language: 'de', problem: '' });
    await expect.poll(() => page.getByRole('radio', { name: 'German' }).isChecked()).toBe(true);

    await page.getByRole('radio', { name: 'English' }).check();
    await page.getByRole('button', { name: 'Redact document' }).click();
    const dialog = page.getByRole('dialog', { name: 'This document looks German. Redact it as English anyway?' });
    await dialog.waitFor();
    // Audited once it has faded in, as the user reads it.
    await expect.poll(() => css(dialog, 'opacity')).toBe('1');
    expect(await host.pending()).toEqual([]);
    await screenshot(page, '14-language-question');
    await expectAccessible(page);

    await dialog.getByRole('button', { name: 'Redact as English' }).click();
    expect(await lastCall(host)).toEqual({ method: 'Redact', args: ['/home/me/letter.docx', 'en'] });
    await host.resolve('Redact', { output: '', counts: { PERSON: 1 }, warnings: [] });
    await answerReview(host, review({ document: 'letter.docx', language: 'en', counts: { PERSON: 1 } }));
    await page.getByRole('status').getByText('letter.docx · English').waitFor();
    await dialog.waitFor({ state: 'detached' });
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('looks', () => {
  it('draws 2px corners and the accent drop zone while a drag hovers, also over an error', async () => {
    const { page } = await openReady();
    const zone = page.locator('.document-dropzone');
    for (const element of [zone, page.getByRole('button', { name: 'Redact document' }), page.getByRole('button', { name: 'Select file' })]) {
      expect(await css(element, 'border-top-left-radius')).toBe('2px');
    }
    expect(await css(zone, 'border-top-style')).toBe('dashed');
    expect(await css(zone, 'border-top-color')).toBe(neutral3);
    expect(await css(zone, 'cursor')).toBe('pointer');

    const setActive = (on: boolean) =>
      zone.evaluate((z, value) => z.classList.toggle('deza-drop-target-active', value), on);
    await setActive(true);
    await expect.poll(() => css(zone, 'border-top-color')).toBe(accent6);
    await expect.poll(() => css(zone, 'background-color')).toBe(accent0);
    await screenshot(page, '11-drag-hover');

    await setActive(false);
    await page.getByRole('button', { name: 'Redact document' }).click();
    await page.getByText('Choose a file to redact.').waitFor();
    await expect.poll(() => css(zone, 'border-top-color')).toBe(error6);
    await setActive(true);
    await expect.poll(() => css(zone, 'border-top-color')).toBe(accent6);
    await page.close();
  });

  it('keeps the main action in view at the minimum window size and wraps a long file name', async () => {
    const { page, host } = await openReady();
    await page.setViewportSize({ width: 380, height: 640 });
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['/home/me/Documents/letter.docx']);
    await page.locator('.document-dropzone').getByText('letter.docx').waitFor();
    const redact = (await page.getByRole('button', { name: 'Redact document' }).boundingBox())!;
    expect(redact.y + redact.height).toBeLessThanOrEqual(640);
    await screenshot(page, '12-minimum-size');

    const name = `${'Quarterly_report_of_the_regional_office_'.repeat(3)}final.docx`;
    await page.getByRole('button', { name: 'Choose another file' }).click();
    await host.resolve('SelectDocuments', [`/home/me/${name}`]);
    const zone = page.locator('.document-dropzone');
    const title = zone.getByText(name);
    await title.waitFor();
    expect(await title.getAttribute('title')).toBe(name);
    const zoneBox = (await zone.boundingBox())!;
    const titleBox = (await title.boundingBox())!;
    expect(titleBox.x).toBeGreaterThanOrEqual(zoneBox.x);
    expect(titleBox.x + titleBox.width).toBeLessThanOrEqual(zoneBox.x + zoneBox.width);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(380);
    await screenshot(page, '13-long-name');
    await page.close();
  });

  it('outlines a button for keyboard focus only', async () => {
    const { page } = await openReady();
    await page.keyboard.press('Tab');
    const focused = page.locator(':focus');
    expect(await focused.textContent()).toBe('Select file');
    expect(await css(focused, 'outline-style')).toBe('solid');
    expect(await css(focused, 'outline-width')).toBe('2px');
    expect(await css(focused, 'outline-color')).toBe(accent6);
    expect(await css(focused, 'outline-offset')).toBe('3px');

    const redact = page.getByRole('button', { name: 'Redact document' });
    await redact.click();
    expect(await redact.evaluate((b) => b === document.activeElement)).toBe(true);
    expect(await css(redact, 'outline-style')).toBe('none');
    await page.close();
  });

  it('keeps a 560px centred column and pads by the 48em breakpoint', async () => {
    const { page } = await openReady();
    const main = page.getByRole('main');
    const block = page.locator('main > div > div').first();
    await expect.poll(() => css(block, 'padding-top')).toBe('16px');
    expect(await css(main, 'padding-left')).toBe('16px');
    expect(await css(block, 'padding-left')).toBe('16px');
    expect(await css(main, 'padding-top')).toBe('32px');

    await page.setViewportSize({ width: 1400, height: 900 });
    await expect.poll(() => css(block, 'padding-left')).toBe('32px');
    expect(await css(main, 'padding-left')).toBe('24px');
    const box = (await main.boundingBox())!;
    expect(box.width).toBe(560);
    expect(box.x).toBe((1400 - 560) / 2);
    await screenshot(page, '12-wide');
    await page.close();
  });

  it('serves the font faces and draws text in IBM Plex Sans on the light page', async () => {
    const { page } = await openReady();
    await page.evaluate(() => document.fonts.ready);
    const loaded = await page.evaluate(() =>
      [400, 500, 600].map((weight) => document.fonts.check(`${weight} 16px "IBM Plex Sans"`)),
    );
    expect(loaded).toEqual([true, true, true]);
    const body = page.locator('body');
    expect(await css(body, 'background-color')).toBe('rgb(251, 250, 248)');
    expect(await css(body, 'color')).toBe('rgb(18, 14, 12)');
    expect(await page.locator('html').getAttribute('data-mantine-color-scheme')).toBe('light');
    await page.close();
  });
});

describe('starting over, repair and About', () => {
  it('asks before a document dropped on an unsaved result discards it, then takes the document', async () => {
    const { page, host, errors } = await openReady();
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['/home/me/report.docx']);
    await host.resolve('CheckDocument', { language: '', problem: '' });
    await page.getByRole('button', { name: 'Redact document' }).click();
    await host.resolve('Redact', { output: '', counts: { PERSON: 2 }, warnings: [] });
    await answerReview(host, review({ document: 'report.docx', counts: { PERSON: 2 } }));
    const heading = page.getByRole('heading', { level: 1, name: '2 personal details redacted' });
    await heading.waitFor();

    // The footer stays outside; the result's own text counts as the target.
    const footer = await center(page.getByText('Your documents stay on your device.'));
    expect(await host.dropAt(footer.x, footer.y, ['/home/me/next.md'])).toBe(false);
    const onHeading = await center(heading);
    expect(await host.dropAt(onHeading.x, onHeading.y, ['/home/me/next.md'])).toBe(true);
    const dialog = page.getByRole('dialog', { name: 'Discard the redacted copy?' });
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain('Starting over with next.md discards it.');
    await screenshot(page, '14-discard-question');
    await expectAccessible(page);

    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await heading.isVisible()).toBe(true);
    expect(await host.pending()).toEqual([]);

    expect(await host.dropAt(onHeading.x, onHeading.y, ['/home/me/next.md'])).toBe(true);
    await dialog.getByRole('button', { name: 'Discard' }).click();
    await expect.poll(() => host.pending()).toEqual(['DiscardRedaction']);
    await host.resolve('DiscardRedaction');
    await page.locator('.document-dropzone').getByText('next.md').waitFor();
    expect(await page.locator('.file-path').textContent()).toBe('/home/me/next.md');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('explains a damaged installation and repairs it', async () => {
    const { page, host } = await openPage(served.browser.context, served.server.origin);
    await host.resolve('Status', {
      ready: false,
      dataDirectory: '/d',
      problem: 'Language support for German is missing.',
    });
    await page.getByRole('heading', { level: 1, name: 'Repair Deza Redact' }).waitFor();
    expect(await page.getByRole('alert').textContent()).toContain('Language support for German is missing.');
    await screenshot(page, '15-damaged');
    await expectAccessible(page);
    await page.getByRole('button', { name: 'Repair the installation' }).click();
    expect(await lastCall(host)).toEqual({ method: 'Setup', args: [] });
    await page.close();
  });

  it('shows the version, data folder and licences, and opens the user guide', async () => {
    const { page, host } = await openReady();
    await page.getByRole('button', { name: 'About' }).click();
    await host.resolve('About', {
      version: '1.0.0',
      dataDirectory: '/home/me/.config/ZaraDeroru',
      licences: '/usr/share/doc/deza-redact/copyright',
      userGuide: '/usr/share/doc/deza-redact/user-guide.html',
      pipelines: [{ language: 'Italian', package: 'it_core_news_md', version: '3.8.0', licence: 'CC BY-NC-SA 3.0' }],
    });
    const dialog = page.getByRole('dialog', { name: 'About Deza Redact' });
    await dialog.getByText('Version 1.0.0').waitFor();
    expect(await dialog.textContent()).toContain('/home/me/.config/ZaraDeroru');
    await screenshot(page, '16-about');
    await expectAccessible(page);
    await dialog.getByRole('button', { name: 'User guide' }).click();
    expect(await lastCall(host)).toEqual({ method: 'OpenUserGuide', args: [] });
    await host.reject('OpenUserGuide', 'Could not open the user guide. It is at /usr/share/doc/deza-redact/README.md.');
    await dialog.getByRole('alert').waitFor();
    await expectAccessible(page);
    await page.close();
  });
});

describe('the lists that apply to every document', () => {
  it('edits a list by keyboard, saves it and exports the saved text', async () => {
    const { page, host, errors } = await openReady();
    await tabTo(page, 'Always and never redact');
    await page.keyboard.press('Enter');
    await host.resolve('ValueLists', { always: 'Porthos\n', never: '' });
    const dialog = page.getByRole('dialog', { name: 'Lists that apply to every document' });
    const always = dialog.getByRole('textbox', { name: 'Always redact' });
    await expect.poll(() => always.inputValue()).toBe('Porthos\n');
    await always.focus();
    await page.keyboard.press('End');
    await page.keyboard.type('Rue Haute=location');
    await dialog.getByRole('button', { name: 'Save always redact' }).click();
    expect(await lastCall(host)).toEqual({ method: 'SetValueList', args: ['always', 'Porthos\nRue Haute=location'] });
    await host.resolve('SetValueList');
    await expect.poll(() => host.pending()).toContain('ValueLists');
    await host.resolve('ValueLists', { always: 'Porthos\nRue Haute=LOCATION\n', never: '' });
    await expect.poll(() => always.inputValue()).toBe('Porthos\nRue Haute=LOCATION\n');
    const exported = dialog.getByRole('link', { name: 'Export always redact' });
    expect(decodeURIComponent((await exported.getAttribute('href'))!)).toBe(
      'data:text/plain;charset=utf-8,Porthos\nRue Haute=LOCATION\n',
    );
    await screenshot(page, '25-lists');
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

/** Presses Tab (Shift+Tab when `back`) until the focused element is named `name`. */
async function tabTo(page: Page, name: string, back = false) {
  for (let presses = 0; presses < 60; presses += 1) {
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
    const focused = await page.evaluate(() => {
      const element = document.activeElement as HTMLInputElement | null;
      return element?.getAttribute('aria-label') ?? element?.labels?.[0]?.textContent ?? element?.textContent ?? '';
    });
    if (focused === name) return;
  }
  throw new Error(`${name} cannot be reached by Tab`);
}

describe('the review', () => {
  it('reviews, keeps, adds and saves by keyboard alone, the list beside the copy in a wide window', async () => {
    const { page, host, errors } = await openReady();
    await page.setViewportSize({ width: 1400, height: 900 });
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['/home/me/lettre.docx']);
    await host.resolve('CheckDocument', { language: 'fr', problem: '' });
    await page.getByRole('button', { name: 'Redact document' }).click();
    await host.resolve('Redact', { output: '', counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 }, warnings: [] });
    await answerReview(host, review());
    expect((await host.calls()).filter((c) => c.method === 'ReviewRedaction')).toEqual([{ method: 'ReviewRedaction', args: [''] }]);
    const preview = page.getByRole('region', { name: 'Redacted copy' });
    await preview.waitFor();
    expect(await page.getByRole('status').textContent()).toContain('People 3 · Locations 1 · Email addresses 1');

    // The list takes the larger share of a wide window, the copy stands beside it.
    const people = page.getByRole('region', { name: 'People' });
    const list = (await people.boundingBox())!;
    const copy = (await preview.boundingBox())!;
    expect(copy.x).toBeGreaterThan(list.x + list.width);
    expect(list.width).toBeGreaterThan(copy.width);
    expect(Math.abs(copy.y - list.y)).toBeLessThan(200);
    expect(await css(preview.locator('mark').first(), 'background-color')).toBe(accent0);
    await screenshot(page, '17-review');
    await expectAccessible(page);

    // Keep a value: one call with the whole set, once the clicks rest.
    await tabTo(page, 'Keep Monsieur');
    await page.keyboard.press('Space');
    expect(await page.getByRole('checkbox', { name: 'Keep Monsieur' }).isChecked()).toBe(true);
    await page.getByText('Updating the copy…').waitFor();
    await expect.poll(() => host.pending()).toEqual(['ReviewRedaction']);
    expect(await lastCall(host)).toEqual({ method: 'ReviewRedaction', args: ['{"keep":["Monsieur"],"also":[]}'] });
    const kept = review({
      counts: { PERSON: 2, LOCATION: 1, EMAIL: 1 },
      changes: { kept: 1, added: 0 },
      preview: [[{ text: 'Monsieur', kind: 'PERSON', kept: true }, { text: ' le directeur,' }], review().preview[1]],
    });
    kept.values[1] = { ...kept.values[1], kept: true, placeholder: '' };
    await answerReview(host, kept);
    await page.getByText('Your review: 1 value kept as written.').waitFor();
    expect(await css(preview.locator('.preview-kept'), 'text-decoration-style')).toBe('dotted');

    // Add a name the run missed, back up the page from the list.
    await tabTo(page, 'Redact another word or phrase', true);
    await page.keyboard.type('Porthos');
    await page.keyboard.press('Enter');
    await expect.poll(() => host.pending()).toEqual(['ReviewRedaction']);
    expect(await lastCall(host)).toEqual({
      method: 'ReviewRedaction',
      args: ['{"keep":["Monsieur"],"also":[{"value":"Porthos","kind":"PERSON"}]}'],
    });
    const added = review({
      ...kept,
      counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 },
      changes: { kept: 1, added: 1 },
      values: [...kept.values, { ...kept.values[0], value: 'Porthos', placeholder: '[PERSON_3]', count: 1, added: true, contexts: [{ before: 'avec ', text: 'Porthos', after: '.' }] }],
    });
    await answerReview(host, added);
    await page.getByText('Your review: 1 value kept as written, 1 added.').waitFor();
    expect(await page.getByRole('textbox', { name: 'Redact another word or phrase' }).inputValue()).toBe('');
    await page.getByRole('button', { name: 'Stop redacting Porthos' }).waitFor();
    await expectAccessible(page);

    // A narrow window stacks the copy under the list.
    await page.setViewportSize({ width: 680, height: 860 });
    await expect.poll(async () => (await preview.boundingBox())!.y).toBeGreaterThan((await people.boundingBox())!.y + 50);
    await screenshot(page, '18-review-narrow');
    await expectAccessible(page);

    // Save the reviewed copy; the decisions are locked from then on.
    await page.keyboard.press('Control+s');
    await expect.poll(() => host.pending()).toEqual(['SelectOutput']);
    await host.resolve('SelectOutput', '/home/me/lettre_pii.docx');
    await host.resolve('SaveRedactedFile', '/home/me/lettre_pii.docx');
    await page.getByRole('button', { name: 'Go to document folder' }).waitFor();
    expect(await page.getByRole('checkbox', { name: 'Keep Lyon' }).isDisabled()).toBe(true);
    await screenshot(page, '19-review-saved');
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('keeps a long list and the copy in one view at the default window size, and says where selected text went', async () => {
    const { page, host, errors } = await openReady();
    await page.setViewportSize({ width: 680, height: 860 });
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['/home/me/lettre.docx']);
    await host.resolve('CheckDocument', { language: 'fr', problem: '' });
    await page.getByRole('button', { name: 'Redact document' }).click();
    await host.resolve('Redact', { output: '', counts: { PERSON: 60 }, warnings: [] });
    const names = Array.from({ length: 60 }, (_, i) => `Personne ${i + 1}`);
    await answerReview(
      host,
      review({
        counts: { PERSON: 60 },
        values: names.map((name, i) => ({
          value: name, kind: 'PERSON', placeholder: `[PERSON_${i + 1}]`, count: 1, kept: false, added: false, listed: false,
          contexts: [{ before: 'Signé : ', text: name, after: '.' }],
        })),
        preview: [[{ text: 'Bonjour ' }, { text: '[PERSON_1]', kind: 'PERSON' }, { text: ', le directeur.' }]],
      }),
    );
    const values = page.getByRole('region', { name: 'Values found' });
    const preview = page.getByRole('region', { name: 'Redacted copy' });
    await values.evaluate((element) => element.scrollIntoView({ block: 'start' }));
    const list = (await values.boundingBox())!;
    const copy = (await preview.boundingBox())!;
    expect(list.y).toBeGreaterThanOrEqual(0);
    expect(copy.y).toBeGreaterThan(list.y + list.height - 1);
    expect(copy.y + copy.height).toBeLessThan(860);

    // Text selected in the copy fills the field above, and the copy says so where it is.
    await preview.evaluate((element) => {
      const text = element.querySelector('p')!.lastChild!;
      const range = document.createRange();
      range.setStart(text, 2);
      range.setEnd(text, 14);
      getSelection()!.removeAllRanges();
      getSelection()!.addRange(range);
      element.dispatchEvent(new MouseEvent('mouseup', { bubbles: true }));
    });
    expect(await page.getByRole('textbox', { name: 'Redact another word or phrase' }).inputValue()).toBe('le directeur');
    await page.getByText('“le directeur” is in “Redact another word or phrase”: choose its kind, then Add.').waitFor();
    expect(await page.getByText('“le directeur” is in').isVisible()).toBe(true);
    await screenshot(page, '18b-review-default-size');
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('shows a refused review call like the other calls, and puts the decision back', async () => {
    const { page, host, errors } = await openReady();
    await page.getByRole('button', { name: 'Select file' }).click();
    await host.resolve('SelectDocuments', ['/home/me/lettre.docx']);
    await host.resolve('CheckDocument', { language: '', problem: '' });
    await page.getByRole('button', { name: 'Redact document' }).click();
    await host.resolve('Redact', { output: '', counts: { PERSON: 3 }, warnings: [] });
    await answerReview(host, review());
    await page.getByRole('checkbox', { name: 'Keep all people' }).check();
    await expect.poll(() => host.pending()).toEqual(['ReviewRedaction']);
    await host.reject('ReviewRedaction', 'The document changed since it was redacted. Redact it again.');
    const message = page.getByRole('alert');
    await message.waitFor();
    expect(await message.textContent()).toBe('The document changed since it was redacted. Redact it again.');
    expect(await css(message, 'color')).toBe('rgb(180, 61, 59)');
    expect(await page.getByRole('checkbox', { name: 'Keep all people' }).isChecked()).toBe(false);
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('a set of documents', () => {
  it('redacts a folder, reviews one copy and saves them all, by keyboard alone', async () => {
    const { page, host, errors } = await openReady();
    const letters = ['/home/me/letters/a.md', '/home/me/letters/b.docx', '/home/me/letters/c.txt'];
    await tabTo(page, 'Choose a folder');
    await page.keyboard.press('Enter');
    await host.resolve('SelectFolder', '/home/me/letters');
    expect(await lastCall(host)).toEqual({ method: 'ListDocuments', args: ['["/home/me/letters"]'] });
    await host.resolve('ListDocuments', {
      documents: letters,
      skipped: [{ path: '/home/me/letters/photo.png', reason: 'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.' }],
    });
    // The set's language is read from its documents.
    expect(await lastCall(host)).toEqual({ method: 'DetectSetLanguage', args: [JSON.stringify(letters)] });
    await host.resolve('DetectSetLanguage', { en: 3 });
    const list = page.getByRole('list', { name: 'Documents' });
    await list.waitFor();
    expect(await list.getByRole('listitem').count()).toBe(3);
    expect(await page.getByRole('status').textContent()).toBe('0 of 3 redacted');

    await tabTo(page, '1 file skipped');
    await page.keyboard.press('Enter');
    await page.getByText('/home/me/letters/photo.png').waitFor();
    await screenshot(page, '20-set');
    await expectAccessible(page);

    await tabTo(page, 'Use the same placeholders in every document');
    await page.keyboard.press('Space');
    await tabTo(page, 'Redact 3 documents');
    await page.keyboard.press('Enter');
    await expect.poll(() => host.pending()).toEqual(['RedactInSet']);
    expect(await lastCall(host)).toEqual({ method: 'RedactInSet', args: [letters[0], 'en', true] });
    await host.emit('redact:progress', { done: 1, total: 2, percent: 50 });
    const bar = page.getByRole('progressbar', { name: 'Redacting a.md' });
    await bar.waitFor();
    expect(await bar.getAttribute('aria-valuenow')).toBe('50');
    await screenshot(page, '21-set-running');
    await expectAccessible(page);

    await host.resolve('RedactInSet', { output: '', counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 }, warnings: [] });
    await expect.poll(() => host.pending()).toEqual(['RedactInSet']);
    await host.reject('RedactInSet', 'Could not find the document.');
    await expect.poll(() => host.pending()).toEqual(['RedactInSet']);
    expect(await lastCall(host)).toEqual({ method: 'RedactInSet', args: [letters[2], 'en', true] });
    await host.resolve('RedactInSet', { output: '', counts: { DATE: 1 }, warnings: [] });
    await page.getByRole('button', { name: 'Save all' }).waitFor();
    expect(await page.getByRole('status').textContent()).toBe('2 of 3 redacted · 1 failed');
    expect(await list.getByRole('listitem').nth(1).textContent()).toContain('Could not find the document.');
    await screenshot(page, '22-set-done');
    await expectAccessible(page);

    // One copy's review, then back to the list with its decision kept.
    await tabTo(page, 'Review a.md');
    await page.keyboard.press('Enter');
    expect(await lastCall(host)).toEqual({ method: 'OpenFromSet', args: [letters[0]] });
    await host.resolve('OpenFromSet');
    await answerReview(host, review({ document: 'a.md', language: 'en' }));
    await page.getByRole('button', { name: 'Back to all documents' }).waitFor();
    await tabTo(page, 'Keep Monsieur');
    await page.keyboard.press('Space');
    await expect.poll(() => host.pending()).toEqual(['ReviewRedaction']);
    await host.resolve('ReviewRedaction', review({ document: 'a.md', language: 'en', changes: { kept: 1, added: 0 } }));
    await page.getByText('Your review: 1 value kept as written.').waitFor();
    await screenshot(page, '23-set-review');
    await expectAccessible(page);
    await tabTo(page, 'Back to all documents', true);
    await page.keyboard.press('Enter');
    await list.waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Review a.md');

    await tabTo(page, 'Save all');
    await page.keyboard.press('Enter');
    await host.resolve('SaveAll', [
      { document: letters[0], output: '/home/me/out/a_pii.md' },
      { document: letters[2], output: '/home/me/out/c_pii (2).txt' },
    ]);
    await page.getByText('Saved to c_pii (2).txt').waitFor();
    expect(await page.getByRole('status').textContent()).toBe('2 of 3 redacted · 1 failed · 2 saved');
    expect(await page.getByRole('button', { name: 'Redact 1 document' }).isEnabled()).toBe(true);
    await screenshot(page, '24-set-saved');
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});
