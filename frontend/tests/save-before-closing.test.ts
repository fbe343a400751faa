import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { RedactionResult } from '../src/host';
import { useDocumentsController } from '../src/redaction/use-documents-controller';
import { fakeHost } from './fake-host';
import { review } from './review-fixture';

const redacted: RedactionResult = { output: '', counts: { PERSON: 2 }, warnings: [] };
const letters = ['/docs/letters/a.md', '/docs/letters/b.txt'];

async function settle(action: () => unknown) {
  await act(async () => {
    action();
  });
}

function start() {
  const fake = fakeHost();
  const close = vi.spyOn(window, 'close').mockImplementation(() => undefined);
  const view = renderHook(() => useDocumentsController(fake.host));
  return { fake, close, view };
}

/** One document redacted and reviewed, its copy unsaved. */
async function oneRedacted() {
  const s = start();
  await settle(() => s.fake.drop(['/docs/report.docx']));
  await settle(() => s.fake.resolve('CheckDocument', { language: '', problem: '' }));
  await settle(() => s.view.result.current.single.run());
  await settle(() => s.fake.resolve('Redact', redacted));
  await settle(() => s.fake.resolve('ReviewRedaction', review()));
  return s;
}

/** A folder of two letters, both redacted, their copies unsaved. */
async function setRedacted() {
  const s = start();
  await settle(() => s.fake.drop(['/docs/letters']));
  await settle(() => s.fake.resolve('ListDocuments', { documents: letters, skipped: [] }));
  await settle(() => s.view.result.current.set.run());
  for (const _ of letters) await settle(() => s.fake.resolve('RedactInSet', redacted));
  return s;
}

type Session = Awaited<ReturnType<typeof start>>;

describe('"Save…" in the close question', () => {
  it.each([
    {
      case: 'one copy, saved',
      open: oneRedacted,
      answer: async (s: Session) => {
        await settle(() => s.fake.resolve('SelectOutput', '/out/report_pii.docx'));
        await settle(() => s.fake.resolve('SaveRedactedFile', '/out/report_pii.docx'));
      },
      closes: true,
    },
    {
      case: 'one copy, its save dialog cancelled',
      open: oneRedacted,
      answer: (s: Session) => settle(() => s.fake.resolve('SelectOutput', '')),
      closes: false,
    },
    {
      case: 'one copy, its save refused',
      open: oneRedacted,
      answer: async (s: Session) => {
        await settle(() => s.fake.resolve('SelectOutput', '/out/report_pii.docx'));
        await settle(() => s.fake.reject('SaveRedactedFile', 'A file already exists at this location.'));
      },
      closes: false,
    },
    {
      case: 'a set, every copy saved',
      open: setRedacted,
      answer: (s: Session) =>
        settle(() => s.fake.resolve('SaveAll', letters.map((document) => ({ document, output: `${document}_pii` })))),
      closes: true,
    },
    {
      case: 'a set, one copy left unsaved',
      open: setRedacted,
      answer: (s: Session) =>
        settle(() =>
          s.fake.resolve('SaveAll', [
            { document: letters[0], output: '/out/a_pii.md' },
            { document: letters[1], error: 'Could not save the redacted file.' },
          ]),
        ),
      closes: false,
    },
  ])('$case', async ({ open, answer, closes }) => {
    const s = await open();
    await settle(() => s.fake.emit('window:save', null));
    await answer(s);
    expect(s.close).toHaveBeenCalledTimes(closes ? 1 : 0);
  });

  it('saves nothing when nothing is unsaved, and closes nothing', async () => {
    const s = start();
    await settle(() => s.fake.emit('window:save', null));
    expect(s.fake.calls.filter((c) => c.method === 'SelectOutput' || c.method === 'SaveAll')).toEqual([]);
    expect(s.close).not.toHaveBeenCalled();
  });

  it('closes after a later save only when the question asked again', async () => {
    const s = await oneRedacted();
    await settle(() => s.fake.emit('window:save', null));
    await settle(() => s.fake.resolve('SelectOutput', ''));
    // The save button, not the question, saves now: the window stays.
    await settle(() => s.view.result.current.single.save());
    await settle(() => s.fake.resolve('SelectOutput', '/out/report_pii.docx'));
    await settle(() => s.fake.resolve('SaveRedactedFile', '/out/report_pii.docx'));
    expect(s.close).not.toHaveBeenCalled();
  });
});
