import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { DocumentListing, RedactionResult } from '../src/host';
import { useDocumentsController } from '../src/redaction/use-documents-controller';
import { fakeHost, type FakeHost } from './fake-host';
import { review } from './review-fixture';

const cancelled = 'Redaction cancelled. You can start it again at any time.';
const result = (people: number): RedactionResult => ({ output: '', counts: { PERSON: people }, warnings: [] });

function start(fake: FakeHost = fakeHost()) {
  const view = renderHook(() => useDocumentsController(fake.host));
  return { fake, single: () => view.result.current.single, set: () => view.result.current.set };
}

async function settle(action: () => unknown) {
  await act(async () => {
    action();
  });
}

const letters = ['/docs/letters/a.md', '/docs/letters/b.docx', '/docs/letters/c.txt'];

/** A folder of three letters dropped and listed. */
async function opened(listing: DocumentListing = { documents: letters, skipped: [] }) {
  const s = start();
  await settle(() => s.fake.drop(['/docs/letters']));
  await settle(() => s.fake.resolve('ListDocuments', listing));
  return s;
}

type Session = Awaited<ReturnType<typeof opened>>;

/** Each document as [path, step, message]. */
const rows = (s: Session) => s.set().documents.map((d) => [d.path, d.step, d.message]);

/** The set with its first `count` letters redacted, with `people` people each. */
async function redacted(count: number, people = 2) {
  const s = await opened();
  await settle(() => s.set().run());
  for (let index = 0; index < count; index += 1) await settle(() => s.fake.resolve('RedactInSet', result(people)));
  if (count < letters.length) {
    await settle(() => s.set().cancel());
    await settle(() => s.fake.reject('RedactInSet', cancelled));
  }
  return s;
}

describe('accepting paths', () => {
  const none = 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.';
  const noneOfThese = 'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.';
  const skip = { path: '/docs/letters/photo.png', reason: 'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.' };
  it.each([
    { case: 'a folder of one document', paths: ['/docs/letters'], listing: { documents: ['/docs/letters/a.md'], skipped: [] }, single: '/docs/letters/a.md', fileError: '', set: [] },
    { case: 'a folder of nothing to redact', paths: ['/docs/photos'], listing: { documents: [], skipped: [skip] }, single: '', fileError: none, set: [] },
    { case: 'files of which none is a document', paths: ['/docs/a.png', '/docs/b.xlsx'], listing: { documents: [], skipped: [skip, skip] }, single: '', fileError: noneOfThese, set: [] },
    { case: 'one document and a skipped file', paths: ['/docs/letters'], listing: { documents: ['/docs/letters/a.md'], skipped: [skip] }, single: '', fileError: '', set: ['/docs/letters/a.md'] },
    { case: 'two documents', paths: ['/docs/b.md', '/docs/a.md'], listing: { documents: ['/docs/b.md', '/docs/a.md'], skipped: [] }, single: '', fileError: '', set: ['/docs/b.md', '/docs/a.md'] },
  ])('$case', async ({ paths, listing, single, fileError, set }) => {
    const s = start();
    await settle(() => s.fake.drop(paths));
    expect(s.fake.calls.at(-1)).toEqual({ method: 'ListDocuments', args: [JSON.stringify(paths)] });
    await settle(() => s.fake.resolve('ListDocuments', listing));
    expect(s.single()).toMatchObject({ path: single, fileError });
    expect(s.set().documents.map((d) => d.path)).toEqual(set);
    expect(s.set().skipped).toEqual(set.length ? listing.skipped : []);
    expect(s.set().documents.every((d) => d.step === 'waiting')).toBe(true);
  });

  it('takes one document at once, without listing, and refuses like before without the desktop app', async () => {
    const s = start();
    await settle(() => s.fake.drop(['/docs/a.md']));
    expect(s.single().path).toBe('/docs/a.md');
    const bare = start(fakeHost({ app: false }));
    await settle(() => bare.fake.drop(['/docs/a.md', '/docs/b.md']));
    expect(bare.single().fileError).toBe('Choose one document at a time.');
    expect(bare.fake.count('ListDocuments') + s.fake.count('ListDocuments')).toBe(0);
  });

  it('takes several files from the open dialog and a folder from the folder dialog, and shows a refused listing', async () => {
    const s = start();
    await settle(() => s.single().select());
    await settle(() => s.fake.resolve('SelectDocuments', ['/docs/a.md', '/docs/b.md']));
    await settle(() => s.fake.resolve('ListDocuments', { documents: ['/docs/a.md', '/docs/b.md'], skipped: [] }));
    expect(s.set().documents).toHaveLength(2);

    const f = start();
    await settle(() => f.single().selectFolder());
    await settle(() => f.fake.resolve('SelectFolder', ''));
    expect(f.fake.count('ListDocuments')).toBe(0);
    await settle(() => f.single().selectFolder());
    await settle(() => f.fake.resolve('SelectFolder', '/docs/letters'));
    expect(f.fake.calls.at(-1)).toEqual({ method: 'ListDocuments', args: ['["/docs/letters"]'] });
    await settle(() => f.fake.reject('ListDocuments', 'The list of paths could not be read.'));
    expect(f.single().fileError).toBe('The list of paths could not be read.');
  });

  it('takes the language chosen for one document over to the set', async () => {
    const s = start();
    await settle(() => s.single().setLanguage('it'));
    await settle(() => s.fake.drop(['/docs/letters']));
    await settle(() => s.fake.resolve('ListDocuments', { documents: letters, skipped: [] }));
    expect(s.set().language).toBe('it');
  });

  it('asks before a folder dropped on an unsaved single result discards it, then opens the set', async () => {
    const s = start();
    await settle(() => s.fake.drop(['/docs/report.docx']));
    await settle(() => s.fake.resolve('CheckDocument', { language: '', problem: '' }));
    await settle(() => s.single().run());
    await settle(() => s.fake.resolve('Redact', result(1)));
    await settle(() => s.fake.resolve('ReviewRedaction', review()));
    await settle(() => s.fake.drop(['/docs/letters']));
    await settle(() => s.fake.resolve('ListDocuments', { documents: letters, skipped: [] }));
    expect(s.single().replacing).toBe('/docs/letters');
    expect(s.set().documents).toEqual([]);
    await settle(() => s.single().confirmReplace());
    await settle(() => s.fake.resolve('DiscardRedaction'));
    expect(s.single()).toMatchObject({ result: null, path: '', replacing: null });
    expect(s.set().documents.map((d) => d.path)).toEqual(letters);
  });
});

describe("the set's language", () => {
  const redactions = (s: Session) => s.fake.calls.filter((c) => c.method === 'RedactInSet').map((c) => c.args[1]);

  it('is read from the documents, preselected, and asked about once when some disagree', async () => {
    const s = await opened();
    expect(s.fake.calls.filter((c) => c.method === 'DetectSetLanguage')).toEqual([
      { method: 'DetectSetLanguage', args: [JSON.stringify(letters)] },
    ]);
    await settle(() => s.fake.resolve('DetectSetLanguage', { fr: 2, en: 1 }));
    expect(s.set()).toMatchObject({ language: 'fr', detected: { fr: 2, en: 1 } });

    await settle(() => s.set().run());
    expect(s.set()).toMatchObject({ askingLanguage: true, running: false });
    expect(redactions(s)).toEqual([]);
    await settle(() => s.set().cancelLanguage());
    expect(s.set().askingLanguage).toBe(false);
    expect(redactions(s)).toEqual([]);

    await settle(() => s.set().run());
    await settle(() => s.set().confirmLanguage());
    expect(s.set().askingLanguage).toBe(false);
    await settle(() => s.fake.reject('RedactInSet', 'Could not find the document.'));
    await settle(() => s.fake.resolve('RedactInSet', result(1)));
    await settle(() => s.fake.resolve('RedactInSet', result(1)));
    // Running the failed one again asks no more.
    await settle(() => s.set().run());
    expect(s.set().askingLanguage).toBe(false);
    expect(redactions(s)).toEqual(['fr', 'fr', 'fr', 'fr']);
  });

  it('asks again once the user picks yet another language', async () => {
    const s = await opened();
    await settle(() => s.fake.resolve('DetectSetLanguage', { fr: 3 }));
    await settle(() => s.set().setLanguage('en'));
    await settle(() => s.set().run());
    await settle(() => s.set().confirmLanguage());
    await settle(() => s.set().cancel());
    await settle(() => s.fake.reject('RedactInSet', cancelled));
    await settle(() => s.set().setLanguage('de'));
    await settle(() => s.set().run());
    expect(s.set().askingLanguage).toBe(true);
  });

  it('keeps a language the user picked before the answer came', async () => {
    const s = await opened();
    await settle(() => s.set().setLanguage('it'));
    await settle(() => s.fake.resolve('DetectSetLanguage', { fr: 3 }));
    expect(s.set().language).toBe('it');
  });

  it('runs without asking when no document looks like any language', async () => {
    const s = await opened();
    await settle(() => s.fake.resolve('DetectSetLanguage', {}));
    await settle(() => s.set().run());
    expect(s.set()).toMatchObject({ language: 'en', askingLanguage: false, running: true });
  });
});

describe('a document the engine refuses', () => {
  it('is refused, not failed, and a second run does not try it again', async () => {
    const s = await opened();
    await settle(() => s.set().run());
    await settle(() => s.fake.reject('RedactInSet', 'This document is empty.'));
    await settle(() => s.fake.reject('RedactInSet', 'Could not find the document.'));
    await settle(() => s.fake.resolve('RedactInSet', result(1)));
    expect(rows(s)).toEqual([
      [letters[0], 'refused', 'This document is empty.'],
      [letters[1], 'failed', 'Could not find the document.'],
      [letters[2], 'done', ''],
    ]);
    await settle(() => s.set().run());
    expect(s.fake.calls.filter((c) => c.method === 'RedactInSet').at(-1)?.args[0]).toBe(letters[1]);
    await settle(() => s.fake.resolve('RedactInSet', result(1)));
    expect(s.fake.count('RedactInSet')).toBe(4);
  });
});

describe('removing a document from the set', () => {
  const paths = (s: Session) => s.set().documents.map((d) => d.path);

  it('takes a waiting one out at once, with nothing to ask the host', async () => {
    const s = await opened();
    await settle(() => s.set().remove(letters[1]));
    expect(paths(s)).toEqual([letters[0], letters[2]]);
    expect(s.fake.count('RemoveFromSet')).toBe(0);
  });

  it('asks before an unsaved copy goes, and has the host drop it once confirmed', async () => {
    const s = await redacted(3);
    await settle(() => s.set().remove(letters[0]));
    expect(s.set().removing).toBe(letters[0]);
    await settle(() => s.set().cancelRemove());
    expect(paths(s)).toEqual(letters);
    expect(s.fake.count('RemoveFromSet')).toBe(0);

    await settle(() => s.set().remove(letters[0]));
    await settle(() => s.set().confirmRemove());
    expect(s.fake.calls.at(-1)).toEqual({ method: 'RemoveFromSet', args: [letters[0]] });
    await settle(() => s.fake.resolve('RemoveFromSet'));
    expect(paths(s)).toEqual(letters.slice(1));
    expect(s.set()).toMatchObject({ removing: '', busy: false });
  });

  it('keeps the document and says why when the host refuses', async () => {
    const s = await redacted(3);
    await settle(() => s.set().remove(letters[2]));
    await settle(() => s.set().confirmRemove());
    await settle(() => s.fake.reject('RemoveFromSet', 'Please wait for the current task to finish.'));
    expect(paths(s)).toEqual(letters);
    expect(s.set().error).toBe('Please wait for the current task to finish.');
  });

  it('closes the set when its last document goes', async () => {
    const s = await opened({ documents: [letters[0]], skipped: [{ path: '/docs/letters/x.png', reason: 'Not a document.' }] });
    await settle(() => s.set().remove(letters[0]));
    await settle(() => s.fake.resolve('DiscardRedaction'));
    expect(paths(s)).toEqual([]);
  });
});

describe('running the set', () => {
  it('redacts in order with the set language and placeholder flag, and a failure does not stop the others', async () => {
    const s = await opened();
    await settle(() => s.set().setLanguage('de'));
    await settle(() => s.set().setSamePlaceholders(true));
    await settle(() => s.set().run());
    expect(s.set()).toMatchObject({ running: true, busy: true });
    expect(rows(s).map((r) => r[1])).toEqual(['redacting', 'waiting', 'waiting']);
    await settle(() => s.fake.emit('redact:progress', { done: 1, total: 4, percent: 25 }));
    expect(s.set().progress).toEqual({ done: 1, total: 4, percent: 25 });
    await settle(() => s.fake.resolve('RedactInSet', result(3)));
    expect(s.set().progress).toBeNull();
    await settle(() => s.fake.reject('RedactInSet', 'Could not find the document.'));
    await settle(() => s.fake.resolve('RedactInSet', result(1)));
    expect(s.fake.calls.filter((c) => c.method === 'RedactInSet').map((c) => c.args)).toEqual(
      letters.map((path) => [path, 'de', true]),
    );
    expect(rows(s)).toEqual([
      [letters[0], 'done', ''],
      [letters[1], 'failed', 'Could not find the document.'],
      [letters[2], 'done', ''],
    ]);
    expect(s.set().documents.map((d) => d.total)).toEqual([3, 0, 1]);
    expect(s.set()).toMatchObject({ running: false, busy: false });

    // A second run takes only what failed, and a change of language since.
    await settle(() => s.set().setLanguage('fr'));
    await settle(() => s.set().run());
    expect(s.fake.calls.at(-1)).toEqual({ method: 'RedactInSet', args: [letters[1], 'fr', true] });
    await settle(() => s.fake.resolve('RedactInSet', result(2)));
    expect(rows(s).map((r) => r[1])).toEqual(['done', 'done', 'done']);
    await settle(() => s.set().run());
    expect(s.fake.count('RedactInSet')).toBe(4);
  });

  it('cancels the running document back to waiting, and leaves the rest waiting', async () => {
    const s = await opened();
    await settle(() => s.set().cancel());
    expect(s.fake.count('CancelRedaction')).toBe(0);
    const click = s.set().run;
    await settle(() => {
      click();
      click();
    });
    await settle(() => s.fake.resolve('RedactInSet', result(2)));
    await settle(() => s.set().cancel());
    expect(s.fake.count('CancelRedaction')).toBe(1);
    await settle(() => s.fake.reject('RedactInSet', cancelled));
    expect(rows(s)).toEqual([
      [letters[0], 'done', ''],
      [letters[1], 'waiting', ''],
      [letters[2], 'waiting', ''],
    ]);
    expect(s.set()).toMatchObject({ running: false, busy: false, progress: null });
    expect(s.fake.count('RedactInSet')).toBe(2);
  });

  it('prepares the engine of the set language once a set is open', async () => {
    const s = await opened();
    const before = s.fake.count('PrepareEngine');
    await settle(() => s.set().setLanguage('es'));
    expect(s.fake.calls.filter((c) => c.method === 'PrepareEngine').slice(before).map((c) => c.args)).toEqual([['es']]);
  });
});

describe('saving', () => {
  it('marks each copy Save all saved, shows the error of each it could not save, and changes nothing when cancelled', async () => {
    const s = await redacted(2);
    await settle(() => s.set().saveAll());
    await settle(() => s.fake.resolve('SaveAll', []));
    expect(rows(s).map((r) => r[1])).toEqual(['done', 'done', 'waiting']);
    await settle(() => s.set().saveAll());
    await settle(() =>
      s.fake.resolve('SaveAll', [
        { document: letters[0], output: '/out/a_pii.md' },
        { document: letters[1], error: 'Could not write to the folder.' },
      ]),
    );
    expect(rows(s)).toEqual([
      [letters[0], 'saved', ''],
      [letters[1], 'done', 'Could not write to the folder.'],
      [letters[2], 'waiting', ''],
    ]);
    expect(s.set().documents[0].output).toBe('/out/a_pii.md');
    await settle(() => s.set().saveAll());
    await settle(() => s.fake.reject('SaveAll', 'Please wait for the current task to finish.'));
    expect(s.set().error).toBe('Please wait for the current task to finish.');
  });

  it('saves nothing without an unsaved copy', async () => {
    const s = await opened();
    await settle(() => s.set().saveAll());
    expect(s.fake.count('SaveAll')).toBe(0);
  });
});

describe('the review of a copy of the set', () => {
  const sent = (s: Session) => s.fake.calls.filter((c) => c.method === 'ReviewRedaction').map((c) => c.args[0]);

  it('opens the copy, and sends its stored decisions again when it opens again; another copy starts with none', async () => {
    const s = await redacted(2);
    await settle(() => s.set().openReview(letters[0]));
    expect(s.fake.calls.at(-1)).toEqual({ method: 'OpenFromSet', args: [letters[0]] });
    await settle(() => s.fake.resolve('OpenFromSet'));
    expect(s.set().reviewing).toBe(letters[0]);
    await settle(() => s.fake.resolve('ReviewRedaction', review()));
    await settle(() => s.set().review.keep(['Lyon'], true));
    await settle(() => s.set().closeReview());
    await settle(() => s.fake.resolve('ReviewRedaction', review({ counts: { PERSON: 3, EMAIL: 1 } })));
    expect(s.set().reviewing).toBe('');
    expect(s.set().documents[0]).toMatchObject({ total: 4, decisions: { keep: ['Lyon'], also: [] } });

    await settle(() => s.set().openReview(letters[1]));
    await settle(() => s.fake.resolve('OpenFromSet'));
    await settle(() => s.fake.resolve('ReviewRedaction', review()));
    await settle(() => s.set().closeReview());
    await settle(() => s.set().openReview(letters[0]));
    await settle(() => s.fake.resolve('OpenFromSet'));
    expect(s.set().review.decisions).toEqual({ keep: ['Lyon'], also: [] });
    expect(sent(s)).toEqual(['', '{"keep":["Lyon"],"also":[]}', '', '{"keep":["Lyon"],"also":[]}']);
  });

  it('shows a refused open in the list and stays there', async () => {
    const s = await redacted(1);
    await settle(() => s.set().openReview(letters[0]));
    await settle(() => s.fake.reject('OpenFromSet', 'Redact a document first.'));
    expect(s.set()).toMatchObject({ reviewing: '', error: 'Redact a document first.', busy: false });
  });

  it('saves the reviewed copy where the user chooses and marks it saved', async () => {
    const s = await redacted(2);
    await settle(() => s.set().openReview(letters[1]));
    await settle(() => s.fake.resolve('OpenFromSet'));
    await settle(() => s.fake.resolve('ReviewRedaction', review()));
    await settle(() => s.set().saveReviewed());
    expect(s.fake.calls.at(-1)).toEqual({ method: 'SelectOutput', args: [letters[1]] });
    await settle(() => s.fake.resolve('SelectOutput', '/out/b_pii.docx'));
    await settle(() => s.fake.resolve('SaveRedactedFile', '/out/b_pii.docx'));
    expect(s.set().documents[1]).toMatchObject({ step: 'saved', output: '/out/b_pii.docx' });
    await settle(() => s.set().saveReviewed());
    expect(s.fake.count('SelectOutput')).toBe(1);
  });
});

describe('starting over', () => {
  it('asks before a drop discards unsaved copies, then hands the drop to the empty view', async () => {
    const s = await redacted(1);
    await settle(() => s.fake.drop(['/docs/next.md']));
    expect(s.set().replacing).toEqual(['/docs/next.md']);
    await settle(() => s.set().cancelReplace());
    expect(s.set().replacing).toBeNull();
    expect(s.fake.count('DiscardRedaction')).toBe(0);
    await settle(() => s.fake.drop(['/docs/next.md']));
    await settle(() => s.set().confirmReplace());
    await settle(() => s.fake.resolve('DiscardRedaction'));
    expect(s.set().documents).toEqual([]);
    expect(s.single().path).toBe('/docs/next.md');
    expect(s.fake.calls.at(-1)).toEqual({ method: 'CheckDocument', args: ['/docs/next.md'] });
  });

  it('starts over at once when no copy is unsaved, and ignores drops while the set runs', async () => {
    const s = await opened();
    await settle(() => s.set().run());
    await settle(() => s.fake.drop(['/docs/other']));
    expect(s.fake.count('ListDocuments')).toBe(1);
    await settle(() => s.set().cancel());
    await settle(() => s.fake.reject('RedactInSet', cancelled));
    await settle(() => s.fake.drop(['/docs/other']));
    expect(s.set().replacing).toBeNull();
    await settle(() => s.fake.resolve('DiscardRedaction'));
    expect(s.fake.calls.at(-1)).toEqual({ method: 'ListDocuments', args: ['["/docs/other"]'] });
    await settle(() => s.fake.resolve('ListDocuments', { documents: ['/docs/other/x.srt', '/docs/other/y.vtt'], skipped: [] }));
    expect(rows(s)).toEqual([
      ['/docs/other/x.srt', 'waiting', ''],
      ['/docs/other/y.vtt', 'waiting', ''],
    ]);
  });

  it.each([
    ['unsaved copies, after asking', 1, true],
    ['every copy saved, at once', 0, false],
  ])('goes back to the empty drop zone with %s, keeping the language', async (_case, unsavedCount, asks) => {
    const s = await redacted(1);
    await settle(() => s.set().setLanguage('it'));
    if (!unsavedCount) {
      await settle(() => s.set().saveAll());
      await settle(() => s.fake.resolve('SaveAll', [{ document: letters[0], output: '/out/a_pii.md' }]));
    }
    await settle(() => s.set().reset());
    expect(s.set().replacing).toEqual(asks ? [] : null);
    if (asks) await settle(() => s.set().confirmReplace());
    await settle(() => s.fake.resolve('DiscardRedaction'));
    expect(s.set()).toMatchObject({ documents: [], language: 'it', busy: false });
    expect(s.single()).toMatchObject({ path: '', result: null, language: 'it' });
  });

  it('keeps the set when the discard fails', async () => {
    const s = await redacted(1);
    await settle(() => s.set().reset());
    await settle(() => s.set().confirmReplace());
    await settle(() => s.fake.reject('DiscardRedaction', 'x'));
    expect(s.set()).toMatchObject({ error: 'Could not discard the temporary copies. Try again.', busy: false });
    expect(s.set().documents).toHaveLength(3);
  });
});
