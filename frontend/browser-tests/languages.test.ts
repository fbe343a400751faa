import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { interfaceLanguages, type InterfaceLanguageCode } from '../src/i18n/languages';
import { makeTranslator, type Translator } from '../src/i18n/translator';
import { review } from '../tests/review-fixture';
import { auditAccessibility, openPage, screenshot, servedPage, type FakeHostHandle } from './harness';

const served = servedPage();

const codes = interfaceLanguages.map((language) => language.code);

/** The page's words as the test expects them, from the same catalogue as the page. */
function wordsOf(code: InterfaceLanguageCode): Translator {
  return makeTranslator(code);
}

async function expectAccessible(page: Page) {
  expect(await auditAccessibility(page)).toEqual([]);
}

/**
 * The visible texts wider than their box: words cut off or running out of their button or
 * label. Texts hidden for screen readers only are one pixel wide on purpose.
 */
function overflowing(page: Page): Promise<string[]> {
  return page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>('button, label, h1, h2, h3, p, [role="status"]')]
      .filter((element) => element.offsetParent !== null && element.clientWidth > 1)
      .filter((element) => element.scrollWidth > element.clientWidth + 1)
      .map((element) => `${element.tagName} "${element.textContent}" ${element.scrollWidth} > ${element.clientWidth}`),
  );
}

async function openIn(code: InterfaceLanguageCode, ready: boolean) {
  const opened = await openPage(served.browser.context, served.server.origin, { language: code });
  await expect.poll(() => opened.page.evaluate(() => document.documentElement.lang)).toBe(code);
  await opened.host.resolve('Status', { ready, dataDirectory: '/home/me/.config/ZaraDeroru' });
  if (ready) await opened.page.locator('.document-dropzone').waitFor();
  return opened;
}

async function pendingCall(host: FakeHostHandle, method: string) {
  await expect.poll(() => host.pending()).toContain(method);
}

describe.each(codes)('the window in %s', (code) => {
  const t = wordsOf(code);

  it('sets up with the host’s steps and sizes in the language', async () => {
    const { page, host, errors } = await openIn(code, false);
    await page.getByRole('heading', { level: 1, name: t.text('Set up Deza Redact') }).waitFor();
    await expectAccessible(page);
    await page.getByRole('button', { name: t.text('Download and set up') }).click();
    await host.emit('setup:progress', {
      stage: 'Downloading German language support',
      percent: 40,
      received: 12_345_678,
      total: 45_800_000,
    });
    await page.getByRole('status').getByText(t.sentence('Downloading German language support')).waitFor();
    const size = t.text('{done} of {total} MB', { done: t.number(12.345678, 1), total: t.number(45.8, 1) });
    await page.getByText(size, { exact: true }).waitFor();
    await expectAccessible(page);
    await host.reject('Setup', 'Check your internet connection and retry setup.');
    // A failed first setup asks the host again whether an installation stands.
    await pendingCall(host, 'Status');
    await host.resolve('Status', { ready: false, dataDirectory: '/home/me/.config/ZaraDeroru' });
    await page.getByRole('alert').getByText(t.sentence('Check your internet connection and retry setup.')).waitFor();
    await page.getByRole('button', { name: t.text('Retry setup') }).waitFor();
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('redacts, reviews and saves one document', async () => {
    const { page, host, errors } = await openIn(code, true);
    await expectAccessible(page);
    await page.getByRole('button', { name: t.text('Select file') }).click();
    await host.resolve('SelectDocuments', ['/home/me/lettre.docx']);
    await host.resolve('CheckDocument', { language: '', problem: '' });
    // Unclear, the document is taken to be in the window's language.
    expect(await page.getByRole('radio', { name: t.languageName(code) }).isChecked()).toBe(true);
    await page.getByRole('radio', { name: t.languageName('fr') }).check();
    await page.getByRole('button', { name: t.text('Redact document') }).click();
    await host.resolve('Redact', {
      output: '',
      counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 },
      warnings: ['Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.'],
    });
    await pendingCall(host, 'ReviewRedaction');
    await host.resolve('ReviewRedaction', review());
    await page.getByRole('heading', { level: 1, name: t.plural('{count} personal details redacted', 5) }).waitFor();
    expect(await page.getByText(`lettre.docx · ${t.languageName('fr')}`).isVisible()).toBe(true);
    await page
      .getByText(
        t.sentence(
          'Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.',
        ),
      )
      .waitFor();
    // Kinds are named in the language; placeholders keep their code.
    await page.getByRole('region', { name: t.kind('PERSON').heading }).waitFor();
    expect(await page.getByText('[PERSON_1]').first().isVisible()).toBe(true);
    await expectAccessible(page);

    await page.getByRole('checkbox', { name: t.text('Keep {value}', { value: 'Lyon' }) }).check();
    await pendingCall(host, 'ReviewRedaction');
    await host.resolve('ReviewRedaction', review({ changes: { kept: 1, added: 0 } }));
    const changes = t.text('Your review: {changes}.', { changes: t.plural('{count} values kept as written', 1) });
    await page.getByText(changes).waitFor();

    await page.getByRole('button', { name: t.text('Save redacted file') }).click();
    await host.resolve('SelectOutput', '/home/me/lettre_pii.docx');
    await pendingCall(host, 'SaveRedactedFile');
    await host.resolve('SaveRedactedFile', '/home/me/lettre_pii.docx');
    await page.getByText(t.text('Saved to {name}', { name: 'lettre_pii.docx' }), { exact: true }).waitFor();
    await expectAccessible(page);
    await page.getByRole('button', { name: t.text('Go to document folder') }).click();
    await host.reject('RevealDocument', 'Could not open the document folder. The saved path is shown in the app.');
    await page.getByRole('alert').getByText(t.text('Could not open the folder. The saved document path is shown above.')).waitFor();
    await screenshot(page, `30-saved-${code}`);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('redacts a set, with the host’s reasons and failures in the language', async () => {
    const { page, host, errors } = await openIn(code, true);
    const letters = ['/home/me/letters/a.md', '/home/me/letters/b.docx', '/home/me/letters/c.txt'];
    await page.getByRole('button', { name: t.text('Choose a folder') }).click();
    await host.resolve('SelectFolder', '/home/me/letters');
    await host.resolve('ListDocuments', {
      documents: letters,
      skipped: [{ path: '/home/me/letters/photo.png', reason: 'Not a DOCX, Markdown, TXT, SRT, or VTT document.' }],
    });
    await page.getByRole('heading', { name: t.plural('{count} documents', 3) }).waitFor();
    expect(await page.getByRole('status').textContent()).toBe(t.plural('{count} of {total} redacted', 0, { total: 3 }));
    await page.getByRole('button', { name: t.plural('{count} files skipped', 1) }).click();
    await page.getByText(t.sentence('Not a DOCX, Markdown, TXT, SRT, or VTT document.')).waitFor();
    await expectAccessible(page);

    await page.getByRole('button', { name: t.plural('Redact {count} documents', 3) }).click();
    await pendingCall(host, 'RedactInSet');
    expect((await host.calls()).at(-1)).toEqual({ method: 'RedactInSet', args: [letters[0], code, false] });
    await host.emit('redact:progress', { done: 1, total: 2, percent: 50 });
    await page.getByRole('progressbar', { name: t.text('Redacting {name}', { name: 'a.md' }) }).waitFor();
    await expectAccessible(page);
    await host.resolve('RedactInSet', { output: '', counts: { PERSON: 1 }, warnings: [] });
    await pendingCall(host, 'RedactInSet');
    await host.reject('RedactInSet', 'This document is empty.');
    await pendingCall(host, 'RedactInSet');
    await host.resolve('RedactInSet', { output: '', counts: { DATE: 2 }, warnings: [] });
    await page.getByRole('button', { name: t.text('Save all') }).waitFor();
    const summary = [
      t.plural('{count} of {total} redacted', 2, { total: 3 }),
      t.plural('{count} refused', 1),
    ].join(' · ');
    expect(await page.getByRole('status').textContent()).toBe(summary);
    expect(await page.getByText(t.sentence('This document is empty.')).isVisible()).toBe(true);
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('changes the window’s language from the About view', async () => {
    const { page, host, errors } = await openIn(code, true);
    await page.getByRole('button', { name: t.text('About') }).click();
    await host.resolve('About', { version: '1.0.0', dataDirectory: '/d', licences: '', userGuide: '', pipelines: [] });
    const dialog = page.getByRole('dialog', { name: t.text('About Deza Redact') });
    await dialog.getByText(t.text('Version {version}', { version: '1.0.0' })).waitFor();
    await expectAccessible(page);
    const other: InterfaceLanguageCode = code === 'de' ? 'it' : 'de';
    await dialog.getByRole('combobox', { name: t.text('Language') }).selectOption(other);
    const u = wordsOf(other);
    await page.getByRole('dialog', { name: u.text('About Deza Redact') }).waitFor();
    expect(await page.evaluate(() => document.documentElement.lang)).toBe(other);
    expect((await host.calls()).filter((call) => call.method === 'SetInterfaceLanguage')).toEqual([
      { method: 'SetInterfaceLanguage', args: [other] },
    ]);
    await expectAccessible(page);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('German, the longest, in the smallest window', () => {
  const t = wordsOf('de');
  const small = { width: 380, height: 640 };

  async function expectFits(page: Page, main: string) {
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(small.width);
    expect(await overflowing(page)).toEqual([]);
    const button = (await page.getByRole('button', { name: main }).boundingBox())!;
    expect(button.y + button.height, main).toBeLessThanOrEqual(small.height);
    expect(button.x + button.width).toBeLessThanOrEqual(small.width);
  }

  it('holds the setup, the document, the result and the set without sideways scrolling', async () => {
    const { page, host } = await openIn('de', false);
    await page.setViewportSize(small);
    await page.getByRole('button', { name: t.text('Download and set up') }).waitFor();
    await expectFits(page, t.text('Download and set up'));
    await screenshot(page, '31-setup-de-small');
    await page.getByRole('button', { name: t.text('Download and set up') }).click();
    await host.resolve('Setup');

    await page.locator('.document-dropzone').waitFor();
    await page.getByRole('button', { name: t.text('Select file') }).click();
    // A name as short as the English view's, so that only the words differ.
    await host.resolve('SelectDocuments', ['/home/me/Dokumente/Mietvertrag.docx']);
    await host.resolve('CheckDocument', { language: 'de', problem: '' });
    await expectFits(page, t.text('Redact document'));
    await screenshot(page, '32-ready-de-small');

    await page.getByRole('button', { name: t.text('Redact document') }).click();
    await host.resolve('Redact', { output: '', counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 }, warnings: [] });
    await pendingCall(host, 'ReviewRedaction');
    await host.resolve('ReviewRedaction', review({ document: 'Mietvertrag.docx', language: 'de' }));
    await page.getByRole('heading', { level: 1, name: t.plural('{count} personal details redacted', 5) }).waitFor();
    await expectFits(page, t.text('Save redacted file'));
    await screenshot(page, '33-result-de-small');

    await page.getByRole('button', { name: t.text('Redact another document') }).click();
    // The copy is not saved, so starting over asks first.
    await page.getByRole('button', { name: t.text('Discard') }).click();
    await host.resolve('DiscardRedaction');
    await page.getByRole('button', { name: t.text('Choose a folder') }).click();
    await host.resolve('SelectFolder', '/home/me/Briefe');
    await host.resolve('ListDocuments', { documents: ['/home/me/Briefe/a.md', '/home/me/Briefe/b.txt'], skipped: [] });
    await expectFits(page, t.plural('Redact {count} documents', 2));
    await screenshot(page, '34-set-de-small');
    await page.close();
  });
});
