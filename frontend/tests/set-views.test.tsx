import { screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { RedactionArea } from '../src/redaction/document/RedactionArea';
import { SetArea } from '../src/redaction/set/SetArea';
import type { SetController } from '../src/redaction/set/use-set-controller';
import { controller, reviewController, setController, setDocument } from './controllers';
import { renderPage } from './render';
import { review } from './review-fixture';

const documents = [
  setDocument('/docs/a.md'),
  setDocument('/docs/b.docx', { step: 'redacting' }),
  setDocument('/docs/c.txt', { step: 'done', total: 1, message: 'Could not write to the folder.' }),
  setDocument('/docs/d.srt', { step: 'saved', total: 2, output: '/out/d_pii.srt' }),
  setDocument('/docs/e.vtt', { step: 'failed', message: 'Could not find the document.' }),
  setDocument('/docs/f.txt', { step: 'refused', message: 'This document is empty.' }),
];

const row = (name: string) => screen.getByText(name, { selector: '.file-name' }).closest('li')!;

describe('the list of documents', () => {
  it.each([
    ['a.md', 'waiting', ['Waiting'], false],
    ['b.docx', 'redacting', ['Redacting… 40%'], false],
    ['c.txt', 'done', ['1 personal detail redacted', 'Could not write to the folder.'], true],
    ['d.srt', 'saved', ['Saved to d_pii.srt'], false],
    ['e.vtt', 'failed', ['Could not find the document.'], false],
    ['f.txt', 'refused', ['This document is empty.'], false],
  ])('shows %s as %s', (name, step, lines, reviewable) => {
    const c = setController({ documents, progress: { done: 2, total: 5, percent: 40 }, running: true, busy: true });
    renderPage(<SetArea controller={c} />);
    const item = row(name);
    expect(item).toHaveAttribute('data-step', step);
    expect(within(item).getByText(`/docs/${name}`)).toHaveClass('file-path');
    for (const line of lines) expect(within(item).getByText(line)).toBeInTheDocument();
    expect(within(item).queryByRole('button', { name: `Review ${name}` }) !== null).toBe(reviewable);
    const bar = within(item).queryByRole('progressbar');
    if (step === 'redacting') {
      expect(bar).toHaveAccessibleName('Redacting b.docx');
      expect(bar).toHaveAttribute('aria-valuenow', '40');
    } else expect(bar).toBeNull();
  });

  it('heads the list with its size and how far it is, and opens a review', async () => {
    const c = setController({ documents });
    renderPage(<SetArea controller={c} />);
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('6 documents');
    expect(screen.getByRole('status')).toHaveTextContent('2 of 6 redacted · 1 failed · 1 refused · 1 saved');
    expect(screen.getByRole('list', { name: 'Documents' }).children).toHaveLength(6);
    await userEvent.click(screen.getByRole('button', { name: 'Review c.txt' }));
    expect(c.openReview).toHaveBeenCalledWith('/docs/c.txt');
  });

  it('folds the skipped files behind their number, and unfolds them to path and reason', async () => {
    const skipped = [
      { path: '/docs/photo.png', reason: 'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.' },
      { path: '/docs/locked.md', reason: 'Could not be read.' },
    ];
    const { rerender } = renderPage(<SetArea controller={setController({ documents, skipped })} />);
    const toggle = screen.getByRole('button', { name: '2 files skipped' });
    expect(toggle).toHaveAttribute('aria-expanded', 'false');
    expect(screen.queryByText('/docs/photo.png')).toBeNull();
    await userEvent.click(toggle);
    expect(toggle).toHaveAttribute('aria-expanded', 'true');
    const list = screen.getByRole('list', { name: 'Skipped files' });
    expect(within(list).getAllByRole('listitem').map((item) => item.textContent)).toEqual(skipped.map((s) => s.path + s.reason));
    rerender(<SetArea controller={setController({ documents, skipped: skipped.slice(1) })} />);
    expect(screen.getByRole('button', { name: '1 file skipped' })).toBeInTheDocument();
    rerender(<SetArea controller={setController({ documents })} />);
    expect(screen.queryByRole('button', { name: /skipped/ })).toBeNull();
  });
});

describe('the actions of the set', () => {
  const waiting = [setDocument('/docs/a.md'), setDocument('/docs/b.md'), setDocument('/docs/c.md')];
  const done = (path: string) => setDocument(path, { step: 'done', total: 2 });
  it.each<{ state: string; c: Partial<SetController>; shown: [string, 'primary' | 'default', boolean][] }>([
    { state: 'nothing redacted', c: { documents: waiting }, shown: [['Redact 3 documents', 'primary', true], ['Redact other documents', 'default', true]] },
    {
      state: 'running',
      c: { documents: waiting, running: true, busy: true },
      shown: [['Redacting documents…', 'primary', false], ['Cancel redaction', 'default', true], ['Redact other documents', 'default', false]],
    },
    {
      state: 'one failed, one done',
      c: { documents: [done('/docs/a.md'), setDocument('/docs/b.md', { step: 'failed', message: 'x' })] },
      shown: [['Redact 1 document', 'primary', true], ['Save all', 'default', true], ['Redact other documents', 'default', true]],
    },
    { state: 'all done', c: { documents: [done('/docs/a.md'), done('/docs/b.md')] }, shown: [['Save all', 'primary', true], ['Redact other documents', 'default', true]] },
    {
      state: 'all saved',
      c: { documents: [setDocument('/docs/a.md', { step: 'saved', output: '/o/a_pii.md' })] },
      shown: [['Go to document folder', 'default', true], ['Redact other documents', 'default', true]],
    },
  ])('$state', ({ c, shown }) => {
    renderPage(<SetArea controller={setController(c)} />);
    const buttons = screen.getAllByRole('button').filter((b) => !b.closest('li'));
    expect(buttons.map((b) => [b.textContent, b.getAttribute('data-variant'), !(b as HTMLButtonElement).disabled])).toEqual(shown);
    for (const radio of screen.getAllByRole('radio')) expect(radio).toHaveProperty('disabled', Boolean(c.busy));
    expect(screen.getByRole('checkbox', { name: 'Use the same placeholders in every document' })).toHaveProperty('disabled', Boolean(c.busy));
  });

  it('wires every action, the language and the placeholder choice', async () => {
    const c = setController({
      documents: [done('/docs/a.md'), setDocument('/docs/b.md'), setDocument('/docs/c.md', { step: 'saved', output: '/o/c.md' })],
      language: 'de',
    });
    const { rerender } = renderPage(<SetArea controller={c} />);
    expect(screen.getByRole('radio', { name: 'German' })).toBeChecked();
    expect(screen.getByRole('radiogroup', { name: 'Document language' })).toHaveAccessibleDescription('One language for every document of the set.');
    await userEvent.click(screen.getByRole('radio', { name: 'French' }));
    await userEvent.click(screen.getByRole('checkbox', { name: 'Use the same placeholders in every document' }));
    for (const name of ['Redact 1 document', 'Save all', 'Go to document folder', 'Redact other documents'])
      await userEvent.click(screen.getByRole('button', { name }));
    expect(c.setLanguage).toHaveBeenCalledWith('fr');
    expect(c.setSamePlaceholders).toHaveBeenCalledWith(true);
    for (const action of [c.run, c.saveAll, c.reveal, c.reset]) expect(action).toHaveBeenCalledOnce();

    const running = setController({ documents: waiting, running: true, busy: true, error: 'Please wait.' });
    rerender(<SetArea controller={running} />);
    await userEvent.click(screen.getByRole('button', { name: 'Cancel redaction' }));
    expect(running.cancel).toHaveBeenCalledOnce();
    expect(screen.getByRole('alert')).toHaveTextContent('Please wait.');
  });

  it.each([
    [[], 'Some redacted copies have not been saved. Starting over discards them.'],
    [['/docs/next letters'], 'Some redacted copies have not been saved. Starting over with next letters discards them.'],
    [['/docs/a.md', '/docs/b.md'], 'Some redacted copies have not been saved. Starting over with 2 documents discards them.'],
  ])('asks before discarding unsaved copies for %j', async (replacing, detail) => {
    const c = setController({ documents: [done('/docs/a.md')], replacing });
    const { container } = renderPage(<SetArea controller={c} />);
    expect(container.querySelector('.result-drop-target')).toContainElement(screen.getByText('a.md', { selector: '.file-name' }));
    const dialog = await screen.findByRole('dialog', { name: 'Discard the redacted copies?' });
    expect(dialog).toHaveTextContent(detail);
    await userEvent.click(within(dialog).getByRole('button', { name: 'Discard' }));
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(c.confirmReplace).toHaveBeenCalledOnce();
    expect(c.cancelReplace).toHaveBeenCalledOnce();
  });
});

describe('the review of a copy of the set', () => {
  const result = { output: '', counts: { PERSON: 3 }, warnings: ['Comments were not scanned.'] };
  it.each([
    ['unsaved', { step: 'done' as const }, 'Save redacted file'],
    ['saved', { step: 'saved' as const, output: '/out/c_pii.txt' }, 'Go to document folder'],
  ])('shows the %s copy with its review, and goes back to the list', async (_case, overrides, main) => {
    const c = setController({
      documents: [setDocument('/docs/a.md'), setDocument('/docs/c.txt', { result, language: 'de', total: 3, ...overrides })],
      reviewing: '/docs/c.txt',
      review: reviewController({ review: review({ document: 'c.txt', language: 'de' }) }),
    });
    renderPage(<SetArea controller={c} />);
    const summary = screen.getByRole('status');
    expect(within(summary).getByRole('heading', { level: 1 })).toHaveTextContent('3 personal details redacted');
    expect(summary).toHaveTextContent('c.txt · German');
    expect(screen.getByText('Comments were not scanned.')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Review the replacements' })).toBeInTheDocument();
    expect(screen.queryByRole('list', { name: 'Documents' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Redact another document' })).toBeNull();
    expect(screen.getByRole('checkbox', { name: 'Keep Lyon' })).toHaveProperty('disabled', overrides.step === 'saved');
    await userEvent.click(screen.getByRole('button', { name: main }));
    expect(overrides.step === 'saved' ? c.reveal : c.saveReviewed).toHaveBeenCalledOnce();
    await userEvent.click(screen.getByRole('button', { name: 'Back to all documents' }));
    expect(c.closeReview).toHaveBeenCalledOnce();
  });

  it('puts the keyboard back on the reviewed document\'s Review button in the list', () => {
    const documents = [setDocument('/docs/a.md', { step: 'done' }), setDocument('/docs/c.txt', { step: 'done', result })];
    const { rerender } = renderPage(<SetArea controller={setController({ documents, reviewing: '/docs/c.txt' })} />);
    rerender(<SetArea controller={setController({ documents, busy: true })} />);
    rerender(<SetArea controller={setController({ documents })} />);
    expect(screen.getByRole('button', { name: 'Review c.txt' })).toHaveFocus();
  });
});

describe('choosing a folder', () => {
  it('sits next to Select file in the document panel', async () => {
    const c = controller();
    renderPage(<RedactionArea controller={c} />);
    expect(screen.getByText('Several files or a folder')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Choose a folder' }));
    expect(c.selectFolder).toHaveBeenCalledOnce();
    expect(c.select).not.toHaveBeenCalled();
  });

  it('is marked with the file error like Select file', () => {
    renderPage(<RedactionArea controller={controller({ fileError: 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.' })} />);
    expect(screen.getByRole('button', { name: 'Choose a folder' })).toHaveAccessibleDescription(
      'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.',
    );
  });
});

describe("the set's language question", () => {
  it('names how many documents look like which language, and wires both answers', async () => {
    const c = setController({ documents: [setDocument('/docs/a.md')], askingLanguage: true, detected: { en: 2, fr: 9 } });
    renderPage(<SetArea controller={c} />);
    const dialog = await screen.findByRole('dialog', {
      name: 'Of the documents looked at, 9 look French and 2 look English. Redact them all as English?',
    });
    await userEvent.click(within(dialog).getByRole('button', { name: 'Redact as English' }));
    expect(c.confirmLanguage).toHaveBeenCalledOnce();
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(c.cancelLanguage).toHaveBeenCalledOnce();
  });
});

describe('removing a document', () => {
  it('offers each document a way out of the set, and asks before an unsaved copy goes', async () => {
    const documents = [setDocument('/docs/a.md'), setDocument('/docs/b.txt', { step: 'done', total: 2 })];
    const c = setController({ documents });
    const { rerender } = renderPage(<SetArea controller={c} />);
    await userEvent.click(screen.getByRole('button', { name: 'Remove b.txt from the set' }));
    expect(c.remove).toHaveBeenCalledWith('/docs/b.txt');

    const asking = setController({ documents, removing: '/docs/b.txt' });
    rerender(<SetArea controller={asking} />);
    const dialog = await screen.findByRole('dialog', { name: 'Discard the redacted copy?' });
    expect(dialog).toHaveTextContent('The redacted copy of b.txt has not been saved. Removing it from the set discards it.');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Remove' }));
    expect(asking.confirmRemove).toHaveBeenCalledOnce();
  });
});
