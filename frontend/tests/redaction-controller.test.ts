import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { RedactionResult } from '../src/host';
import { useRedactionController } from '../src/redaction/document/use-redaction-controller';
import { fakeHost, type FakeHost } from './fake-host';
import { review } from './review-fixture';

const result = (overrides: Partial<RedactionResult> = {}): RedactionResult => ({
  output: '',
  counts: { PERSON: 2, EMAIL: 1 },
  warnings: [],
  ...overrides,
});

function start(fake: FakeHost = fakeHost()) {
  const view = renderHook(() => useRedactionController(fake.host));
  return { fake, view, state: () => view.result.current };
}

async function settle(action: () => void) {
  await act(async () => action());
}

/** A document dropped, with the host's answer to the language question. */
async function chosen(path = '/docs/report.docx', detected = '') {
  const s = start();
  await settle(() => s.fake.drop([path]));
  await settle(() => s.fake.resolve('CheckDocument', { language: detected, problem: '' }));
  return s;
}

async function redacted(answer: RedactionResult = result()) {
  const s = await chosen();
  await settle(() => s.state().run());
  await settle(() => s.fake.resolve('Redact', answer));
  await settle(() => s.fake.resolve('ReviewRedaction', review()));
  return s;
}

async function saved() {
  const s = await redacted();
  await settle(() => s.state().save());
  await settle(() => s.fake.resolve('SelectOutput', '/out/report_pii.docx'));
  await settle(() => s.fake.resolve('SaveRedactedFile', '/out/report_pii.docx'));
  return s;
}

describe('starting state and the file-drop subscription', () => {
  it('starts empty with English and registers a drop-target handler', () => {
    const { state, fake } = start();
    expect(state()).toMatchObject({
      path: '',
      language: 'en',
      busy: false,
      result: null,
      total: 0,
      error: '',
      fileError: '',
    });
    expect(fake.dropRegistered).toBe(true);
    expect(fake.dropTargetMode).toBe(true);
  });

  it('ends the shell file-drop handling when the controller goes away', () => {
    const { view, fake } = start();
    view.unmount();
    expect(fake.dropOffCalls).toBe(1);
  });

  it('registers nothing and shows nothing without the runtime', () => {
    const { state, fake } = start(fakeHost({ runtime: false }));
    expect(fake.dropRegistered).toBe(false);
    expect(state().error).toBe('');
  });

  it('reports a registration that throws', () => {
    const { state } = start(fakeHost({ dropThrows: true }));
    expect(state().error).toBe('Drag and drop is unavailable. Use Select file.');
  });
});

describe('acceptPaths (through drops)', () => {
  const typesText = 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.';
  const oneText = 'Choose one document at a time.';
  it.each([
    [['/docs/Notes.TXT'], '/docs/Notes.TXT', ''],
    [['C:\\Reports\\q3.docx'], 'C:\\Reports\\q3.docx', ''],
    [['/docs/README'], '/docs/earlier.md', typesText],
    [['/docs/archive.old/README'], '/docs/earlier.md', typesText],
    [['/docs/ends-with-dot.'], '/docs/earlier.md', typesText],
    [['/docs/a.md', '/docs/b.md'], '/docs/earlier.md', oneText],
    [[], '/docs/earlier.md', oneText],
  ])('%j gives path %s and file error "%s"', async (paths, path, fileError) => {
    const { fake, state } = await chosen('/docs/earlier.md');
    await settle(() => fake.drop(paths));
    expect(state()).toMatchObject({ path, fileError, error: '' });
    // Only the accepted document is asked about.
    expect(fake.calls.at(-1)).toEqual({ method: 'CheckDocument', args: [path] });
    expect(fake.calls.filter((c) => !['CheckDocument', 'PrepareEngine'].includes(c.method))).toEqual([]);
  });

  it('starts over with a drop on a saved result, discarding first and keeping the language', async () => {
    const { fake, state } = await saved();
    await settle(() => state().setLanguage('fr'));
    await settle(() => state().reveal());
    await settle(() => fake.reject('RevealDocument', 'x'));
    expect(state().error).not.toBe('');
    await settle(() => fake.drop(['/docs/next.srt']));
    expect(state()).toMatchObject({ busy: true, replacing: null, error: '' });
    expect(state().result).not.toBeNull();
    await settle(() => fake.resolve('DiscardRedaction'));
    await settle(() => fake.resolve('CheckDocument', { language: '', problem: '' }));
    expect(state()).toMatchObject({
      path: '/docs/next.srt',
      result: null,
      busy: false,
      error: '',
      fileError: '',
      language: 'fr',
    });
  });

  it('ignores a drop while a redaction runs, without a message', async () => {
    const { fake, state } = await chosen();
    await settle(() => state().run());
    await settle(() => fake.drop(['/docs/other.md']));
    await settle(() => fake.drop(['/a.md', '/b.md']));
    expect(state()).toMatchObject({ path: '/docs/report.docx', fileError: '', busy: true });
  });
});

describe('a drop on an unsaved result', () => {
  it('asks first, and discards and takes the document only once confirmed', async () => {
    const { fake, state } = await redacted();
    await settle(() => fake.drop(['/docs/next.md']));
    expect(state()).toMatchObject({ replacing: '/docs/next.md', path: '/docs/report.docx' });
    expect(fake.count('DiscardRedaction')).toBe(0);
    const confirm = state().confirmReplace;
    await settle(() => {
      confirm();
      confirm();
    });
    expect(fake.count('DiscardRedaction')).toBe(1);
    expect(state()).toMatchObject({ replacing: null, busy: true });
    await settle(() => fake.resolve('DiscardRedaction'));
    expect(state()).toMatchObject({ path: '/docs/next.md', result: null, busy: false });
  });

  it('keeps the copy when the question is declined', async () => {
    const { fake, state } = await redacted();
    await settle(() => fake.drop(['/docs/next.md']));
    await settle(() => state().cancelReplace());
    await settle(() => state().confirmReplace());
    expect(fake.count('DiscardRedaction')).toBe(0);
    expect(state()).toMatchObject({ replacing: null, path: '/docs/report.docx' });
    expect(state().result).not.toBeNull();
  });

  it('keeps the copy and the document when the discard fails', async () => {
    const { fake, state } = await redacted();
    await settle(() => fake.drop(['/docs/next.md']));
    await settle(() => state().confirmReplace());
    await settle(() => fake.reject('DiscardRedaction', 'x'));
    expect(state()).toMatchObject({
      path: '/docs/report.docx',
      error: 'Could not discard the temporary copy. Try again.',
      busy: false,
    });
    expect(state().result).not.toBeNull();
  });

  it.each([
    [['/docs/a.md', '/docs/b.md'], 'Choose one document at a time.'],
    [['/docs/slides.pptx'], 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.'],
  ])('refuses %j on the result view without asking', async (paths, error) => {
    const { fake, state } = await redacted();
    await settle(() => fake.drop(paths));
    expect(state()).toMatchObject({ replacing: null, error, fileError: '' });
    expect(fake.calls.map((c) => c.method)).not.toContain('DiscardRedaction');
  });
});

describe('select', () => {
  it('takes the dialog choice through the same checks as a drop', async () => {
    const { fake, state } = start();
    await settle(() => state().select());
    await settle(() => fake.resolve('SelectDocuments', ['/docs/talk.vtt']));
    expect(state().path).toBe('/docs/talk.vtt');
    await settle(() => state().select());
    await settle(() => fake.resolve('SelectDocuments', ['/docs/slides.pptx']));
    expect(state()).toMatchObject({
      path: '/docs/talk.vtt',
      fileError: 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.',
    });
  });

  it('changes nothing when the dialog is cancelled', async () => {
    const { fake, state } = await chosen();
    const before = state();
    await settle(() => state().select());
    await settle(() => fake.resolve('SelectDocuments', []));
    expect(state()).toMatchObject({ path: before.path, error: '', fileError: '' });
  });

  it('shows a dialog failure as the general error and sets no busy state', async () => {
    const { fake, state } = start();
    await settle(() => state().select());
    expect(state().busy).toBe(false);
    await settle(() => fake.reject('SelectDocuments', "default directory '/gone' does not exist"));
    expect(state().error).toBe("default directory '/gone' does not exist");
  });

  it('without the host shows the desktop-app text', async () => {
    const { state } = start(fakeHost({ app: false, runtime: false }));
    await settle(() => state().select());
    expect(state().error).toBe('Open the desktop app to choose a document.');
  });

  it('is ignored while a redaction runs', async () => {
    const { fake, state } = await chosen();
    await settle(() => state().run());
    await settle(() => state().select());
    expect(fake.count('SelectDocuments')).toBe(0);
  });
});

describe('run', () => {
  it('without a document sets only the file error', async () => {
    const { fake, state } = start();
    await settle(() => state().select());
    await settle(() => fake.reject('SelectDocuments', 'dialog failed'));
    await settle(() => state().run());
    expect(state()).toMatchObject({
      fileError: 'Choose a file to redact.',
      error: 'dialog failed',
      busy: false,
    });
    expect(fake.count('Redact')).toBe(0);
  });

  it('sends the path and language and stores the result', async () => {
    const { fake, state } = await chosen();
    await settle(() => state().setLanguage('de'));
    await settle(() => state().run());
    expect(state()).toMatchObject({ busy: true, result: null });
    let args: unknown[] = [];
    await settle(() => {
      args = fake.resolve('Redact', result());
    });
    expect(args).toEqual(['/docs/report.docx', 'de']);
    expect(state()).toMatchObject({ busy: false, total: 3, path: '/docs/report.docx' });
    expect(state().result?.output).toBe('');
  });

  it('puts a host failure under the drop zone and keeps the path', async () => {
    const { fake, state } = await chosen();
    await settle(() => state().run());
    await settle(() => fake.reject('Redact', 'Please wait for the current task to finish.'));
    expect(state()).toMatchObject({
      busy: false,
      result: null,
      path: '/docs/report.docx',
      fileError: 'Please wait for the current task to finish.',
      error: '',
    });
  });

  it('starts one redaction for two quick clicks', async () => {
    const { fake, state } = await chosen();
    const click = state().run;
    await settle(() => {
      click();
      click();
    });
    expect(fake.count('Redact')).toBe(1);
  });
});

describe('save', () => {
  it('asks for a place next to the document and stores the saved path', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().save());
    expect(state().busy).toBe(true);
    let args: unknown[] = [];
    await settle(() => {
      args = fake.resolve('SelectOutput', '/chosen/copy.docx');
    });
    expect(args).toEqual(['/docs/report.docx']);
    await settle(() => {
      args = fake.resolve('SaveRedactedFile', '/abs/chosen/copy.docx');
    });
    expect(args).toEqual(['/chosen/copy.docx']);
    expect(state()).toMatchObject({ busy: false, error: '' });
    expect(state().result).toMatchObject({ output: '/abs/chosen/copy.docx', counts: { PERSON: 2, EMAIL: 1 } });
  });

  it('changes nothing when the save dialog is cancelled', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().save());
    await settle(() => fake.resolve('SelectOutput', ''));
    expect(fake.count('SaveRedactedFile')).toBe(0);
    expect(state()).toMatchObject({ busy: false, error: '' });
    expect(state().result?.output).toBe('');
  });

  it.each(['SelectOutput', 'SaveRedactedFile'] as const)(
    'keeps the unsaved result when %s fails',
    async (failing) => {
      const { fake, state } = await redacted();
      await settle(() => state().save());
      if (failing === 'SaveRedactedFile') {
        await settle(() => fake.resolve('SelectOutput', '/out/x.docx'));
      }
      const text = 'A file already exists at this location. Choose a different name or folder.';
      await settle(() => fake.reject(failing, text));
      expect(state()).toMatchObject({ busy: false, error: text });
      expect(state().result?.output).toBe('');
    },
  );

  it('does nothing without a result, once saved, or while busy', async () => {
    const fresh = start();
    await settle(() => fresh.state().save());
    expect(fresh.fake.count('SelectOutput')).toBe(0);

    const done = await saved();
    await settle(() => done.state().save());
    expect(done.fake.count('SelectOutput')).toBe(1);

    const twice = await redacted();
    const click = twice.state().save;
    await settle(() => {
      click();
      click();
    });
    expect(twice.fake.count('SelectOutput')).toBe(1);
  });
});

describe('reveal', () => {
  it('does nothing without a result', async () => {
    const { fake, state } = start();
    await settle(() => state().reveal());
    expect(fake.count('RevealDocument')).toBe(0);
  });

  it('shows its fixed text on failure, not the host text', async () => {
    const { fake, state } = await saved();
    await settle(() => state().reveal());
    await settle(() => fake.reject('RevealDocument', 'Could not find the saved document.'));
    expect(state().error).toBe('Could not open the folder. The saved document path is shown above.');
    expect(state().result?.output).toBe('/out/report_pii.docx');
  });

  it('leaves an earlier message in place after a reveal that succeeds', async () => {
    const { fake, state } = await saved();
    await settle(() => state().reveal());
    await settle(() => fake.reject('RevealDocument', 'x'));
    await settle(() => state().reveal());
    await settle(() => fake.resolve('RevealDocument'));
    expect(state().error).toBe('Could not open the folder. The saved document path is shown above.');
    expect(state().busy).toBe(false);
  });
});

describe('reset', () => {
  it('returns to the empty document panel with the same language', async () => {
    const { fake, state } = await saved();
    await settle(() => state().setLanguage('it'));
    await settle(() => state().reset());
    expect(state().busy).toBe(true);
    await settle(() => fake.resolve('DiscardRedaction'));
    expect(state()).toMatchObject({
      path: '',
      result: null,
      fileError: '',
      error: '',
      busy: false,
      language: 'it',
    });
  });

  it('keeps the result panel with its own text when the discard fails', async () => {
    const { fake, state } = await saved();
    await settle(() => state().reset());
    await settle(() => fake.reject('DiscardRedaction', 'internal'));
    expect(state()).toMatchObject({
      error: 'Could not discard the temporary copy. Try again.',
      busy: false,
      path: '/docs/report.docx',
    });
    expect(state().result).not.toBeNull();
  });

  it('asks before it discards an unsaved copy, and keeps it when the question is declined', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().reset());
    expect(state()).toMatchObject({ replacing: '', busy: false, path: '/docs/report.docx' });
    expect(fake.count('DiscardRedaction')).toBe(0);
    await settle(() => state().cancelReplace());
    expect(state()).toMatchObject({ replacing: null, path: '/docs/report.docx' });
    expect(state().result).not.toBeNull();

    await settle(() => state().reset());
    await settle(() => state().confirmReplace());
    await settle(() => fake.resolve('DiscardRedaction'));
    expect(state()).toMatchObject({ replacing: null, path: '', result: null, busy: false });
  });

  it('is ignored while a save runs', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().save());
    await settle(() => state().reset());
    expect(fake.count('DiscardRedaction')).toBe(0);
  });
});

describe('the document language', () => {
  it('asks the host about each accepted document and preselects a confident answer', async () => {
    const { fake, state } = await chosen('/docs/brief.docx', 'de');
    expect(fake.calls.filter((c) => c.method !== 'PrepareEngine')).toEqual([
      { method: 'CheckDocument', args: ['/docs/brief.docx'] },
    ]);
    expect(state()).toMatchObject({ language: 'de', detected: 'de' });
  });

  it.each([
    ['no confident language', (fake: FakeHost) => fake.resolve('CheckDocument', { language: '', problem: '' })],
    ['a language the page does not offer', (fake: FakeHost) => fake.resolve('CheckDocument', { language: 'nl', problem: '' })],
    ['a failed question', (fake: FakeHost) => fake.reject('CheckDocument', 'engine gone')],
  ])('keeps the chosen language and shows nothing on %s', async (_case, answer) => {
    const { fake, state } = await chosen('/docs/first.txt', 'de');
    await settle(() => state().setLanguage('fr'));
    await settle(() => fake.drop(['/docs/second.txt']));
    await settle(() => answer(fake));
    expect(state()).toMatchObject({ language: 'fr', detected: '', error: '', fileError: '' });
  });

  it('keeps a language the user picked before the answer came, and still asks about it', async () => {
    const { fake, state } = start();
    await settle(() => fake.drop(['/docs/brief.docx']));
    await settle(() => state().setLanguage('it'));
    await settle(() => fake.resolve('CheckDocument', { language: 'de', problem: '' }));
    expect(state()).toMatchObject({ language: 'it', detected: 'de' });
    await settle(() => state().run());
    expect(state().mismatch).toEqual({ detected: 'de', chosen: 'it' });
  });

  it('tells why a redaction would refuse a document as soon as it is chosen, for that document only', async () => {
    const empty = 'This document is empty.';
    const { fake, state } = start();
    await settle(() => fake.drop(['/docs/empty.txt']));
    await settle(() => fake.resolve('CheckDocument', { language: '', problem: empty }));
    expect(state()).toMatchObject({ path: '/docs/empty.txt', fileError: empty, busy: false });
    // A refusal about a document the user has moved on from is not told.
    await settle(() => fake.drop(['/docs/damaged.docx']));
    await settle(() => fake.drop(['/docs/letter.txt']));
    await settle(() => fake.resolve('CheckDocument', { language: '', problem: 'This Word document is damaged or is not a Word document.' }));
    await settle(() => fake.resolve('CheckDocument', { language: 'de', problem: '' }));
    expect(state()).toMatchObject({ path: '/docs/letter.txt', fileError: '', language: 'de' });
  });

  it("lets a later document's answer win over an earlier one's", async () => {
    const { fake, state } = start();
    await settle(() => fake.drop(['/docs/a.txt']));
    await settle(() => fake.drop(['/docs/b.txt']));
    await settle(() => fake.resolve('CheckDocument', { language: 'de', problem: '' }));
    await settle(() => fake.resolve('CheckDocument', { language: '', problem: '' }));
    expect(state()).toMatchObject({ path: '/docs/b.txt', language: 'en', detected: '' });
  });

  it('redacts at once in the detected language and names it with the result', async () => {
    const { fake, state } = await chosen('/docs/brief.docx', 'de');
    await settle(() => state().run());
    await settle(() => fake.resolve('Redact', result()));
    expect(fake.calls.filter((c) => c.method === 'Redact').at(-1)).toEqual({ method: 'Redact', args: ['/docs/brief.docx', 'de'] });
    expect(state()).toMatchObject({ mismatch: null, redactedAs: 'de' });
  });

  it('asks before redacting in another language, and redacts as chosen once confirmed', async () => {
    const { fake, state } = await chosen('/docs/brief.docx', 'de');
    await settle(() => state().setLanguage('en'));
    await settle(() => state().run());
    expect(state()).toMatchObject({ mismatch: { detected: 'de', chosen: 'en' }, busy: false });
    expect(fake.count('Redact')).toBe(0);
    await settle(() => state().confirmLanguage());
    expect(state()).toMatchObject({ mismatch: null, busy: true });
    await settle(() => fake.resolve('Redact', result()));
    expect(fake.calls.filter((c) => c.method === 'Redact').at(-1)).toEqual({ method: 'Redact', args: ['/docs/brief.docx', 'en'] });
    expect(state().redactedAs).toBe('en');
  });

  it('redacts nothing when the question is cancelled', async () => {
    const { fake, state } = await chosen('/docs/brief.docx', 'de');
    await settle(() => state().setLanguage('it'));
    await settle(() => state().run());
    await settle(() => state().cancelLanguage());
    expect(state()).toMatchObject({ mismatch: null, busy: false, language: 'it' });
    await settle(() => state().confirmLanguage());
    expect(fake.count('Redact')).toBe(0);
  });

  it('waits for an unanswered question before a run, then asks about the language chosen at the click', async () => {
    const { fake, state } = start();
    await settle(() => fake.drop(['/docs/brief.docx']));
    await settle(() => state().run());
    expect(state().busy).toBe(true);
    expect(fake.count('Redact')).toBe(0);
    await settle(() => fake.resolve('CheckDocument', { language: 'de', problem: '' }));
    expect(state()).toMatchObject({ language: 'de', mismatch: { detected: 'de', chosen: 'en' }, busy: false });
    expect(fake.count('Redact')).toBe(0);
  });
});

describe('the review of the result', () => {
  it('asks for the review once redacted, and counts its replacements', async () => {
    const s = await chosen();
    await settle(() => s.state().run());
    await settle(() => s.fake.resolve('Redact', result()));
    expect(s.fake.calls.at(-1)).toEqual({ method: 'ReviewRedaction', args: [''] });
    expect(s.state().total).toBe(3);
    await settle(() => s.fake.resolve('ReviewRedaction', review({ counts: { PERSON: 1, EMAIL: 1 } })));
    expect(s.state().total).toBe(2);
  });

  it('applies a waiting decision before the save dialog, and saves only once the copy holds it', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().review.keep(['Monsieur'], true));
    await settle(() => state().save());
    expect(state().busy).toBe(true);
    expect(fake.calls.at(-1)).toEqual({ method: 'ReviewRedaction', args: ['{"keep":["Monsieur"],"also":[]}'] });
    expect(fake.count('SelectOutput')).toBe(0);
    await settle(() => fake.resolve('ReviewRedaction', review({ changes: { kept: 1, added: 0 } })));
    expect(fake.calls.at(-1)?.method).toBe('SelectOutput');
    // Saving locks the decisions.
    await settle(() => state().review.keep(['Lyon'], true));
    expect(state().review.decisions.keep).toEqual(['Monsieur']);
  });

  it('does not save when the waiting decision is refused, and leaves its sentence', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().review.add('Porthos', 'PERSON'));
    await settle(() => state().save());
    await settle(() => fake.reject('ReviewRedaction', 'Another call runs.'));
    expect(fake.count('SelectOutput')).toBe(0);
    expect(state()).toMatchObject({ busy: false, error: '' });
    expect(state().review).toMatchObject({ error: 'Another call runs.', decisions: { keep: [], also: [] } });
  });

  it('saves the run\'s copy when the review could not be had', async () => {
    const s = await chosen();
    await settle(() => s.state().run());
    await settle(() => s.fake.resolve('Redact', result()));
    await settle(() => s.state().save());
    expect(s.fake.count('SelectOutput')).toBe(0);
    await settle(() => s.fake.reject('ReviewRedaction', 'There is no redaction to review.'));
    expect(s.fake.calls.at(-1)?.method).toBe('SelectOutput');
    expect(s.state().review.error).toBe('There is no redaction to review.');
  });

  it('lets a running review call end before the copy is discarded', async () => {
    const { fake, state } = await redacted();
    await settle(() => state().review.keep(['Lyon'], true));
    await settle(() => void state().review.settle());
    await settle(() => state().reset());
    await settle(() => state().confirmReplace());
    expect(fake.count('DiscardRedaction')).toBe(0);
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(fake.count('DiscardRedaction')).toBe(1);
  });
});

describe('progress, cancel and the warm engine', () => {
  const cancelled = 'Redaction cancelled. You can start it again at any time.';

  it('shows the host progress while redacting and drops it with the answer', async () => {
    const { fake, state } = await chosen();
    await settle(() => fake.emit('redact:progress', { done: 1, total: 4, percent: 25 }));
    expect(state().progress).toBeNull();
    await settle(() => state().run());
    await settle(() => fake.emit('redact:progress', { done: 3, total: 12, percent: 25 }));
    expect(state().progress).toEqual({ done: 3, total: 12, percent: 25 });
    await settle(() => fake.resolve('Redact', result()));
    expect(state()).toMatchObject({ progress: null, busy: false, total: 3 });
  });

  it('cancels through the host, shows its sentence and can start again', async () => {
    const { fake, state } = await chosen();
    await settle(() => state().cancelRedaction());
    expect(fake.count('CancelRedaction')).toBe(0);
    await settle(() => state().run());
    await settle(() => fake.emit('redact:progress', { done: 1, total: 2, percent: 50 }));
    await settle(() => state().cancelRedaction());
    expect(fake.count('CancelRedaction')).toBe(1);
    await settle(() => fake.reject('Redact', cancelled));
    expect(state()).toMatchObject({ busy: false, progress: null, result: null, fileError: cancelled });
    await settle(() => state().run());
    expect(fake.count('Redact')).toBe(2);
  });

  it('prepares the engine of the chosen language, and again when it changes', async () => {
    const { fake, state } = start();
    await settle(() => state().setLanguage('fr'));
    await settle(() => state().setLanguage('fr'));
    const prepared = fake.calls.filter((c) => c.method === 'PrepareEngine').map((c) => c.args);
    expect(prepared).toEqual([['en'], ['fr']]);
  });
});
