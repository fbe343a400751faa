import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import type { RedactionResult } from '../src/host';
import { RedactionArea } from '../src/redaction/document/RedactionArea';
import { controller } from './controllers';
import { renderPage } from './render';

const redacted: RedactionResult = { output: '', counts: { PERSON: 2, EMAIL: 1 }, warnings: [] };
const saved: RedactionResult = { ...redacted, output: '/Users/me/out/q3_pii.docx' };

const dropZone = () => document.querySelector('.document-dropzone') as HTMLElement;

describe('document panel states', () => {
  it.each([
    {
      state: 'Empty',
      c: {},
      title: 'Drop your document here',
      description: 'DOCX, PDF, Markdown, TXT, SRT, or VTT',
      icon: 'tabler-icon-upload',
      select: 'Select file',
      redact: 'Redact document',
      status: 'Redact your document, then choose where to save the copy.',
    },
    {
      state: 'Chosen',
      c: { path: 'C:\\Reports\\q3.docx' },
      title: 'q3.docx',
      description: 'Ready to redact',
      icon: 'tabler-icon-file-text',
      select: 'Choose another file',
      redact: 'Redact document',
      status: 'Redact your document, then choose where to save the copy.',
    },
    {
      state: 'Redacting',
      c: { path: '/Users/me/q3.docx', busy: true },
      title: 'q3.docx',
      description: 'Ready to redact',
      icon: 'tabler-icon-file-text',
      select: 'Choose another file',
      redact: 'Redacting document…',
      status: 'Processing locally. This may take a moment.',
    },
  ])('$state', ({ c, title, description, icon, select, redact, status }) => {
    const ctl = controller(c);
    renderPage(<RedactionArea controller={ctl} />);
    const zone = dropZone();
    expect(within(zone).getByText(title)).toBeInTheDocument();
    expect(within(zone).getByText(description)).toBeInTheDocument();
    const svg = zone.querySelector('svg')!;
    expect(svg).toHaveClass(icon);
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg).toHaveAttribute('width', '30');
    expect(zone).toHaveAttribute('tabindex', '-1');
    expect(zone).toHaveAttribute('aria-disabled', String(ctl.busy));
    expect(zone).toHaveAttribute('aria-invalid', 'false');
    expect(zone).not.toHaveAttribute('data-error');
    expect(zone).not.toHaveAttribute('aria-describedby');

    const selectButton = screen.getByRole('button', { name: select });
    const redactButton = screen.getByRole('button', { name: redact });
    expect(screen.getByRole('status')).toHaveTextContent(status);
    const radios = screen.getAllByRole('radio');
    expect(radios.map((r) => r.getAttribute('value'))).toEqual(['en', 'de', 'es', 'fr', 'it']);
    expect(screen.getByRole('radio', { name: 'English' })).toBeChecked();
    expect(screen.getByRole('radiogroup', { name: 'Document language' })).toHaveAccessibleDescription(
      'Choose the language used in your document.',
    );
    for (const radio of radios) expect(radio).toHaveProperty('disabled', ctl.busy);
    expect(selectButton).toHaveProperty('disabled', ctl.busy);
    expect(redactButton).toHaveProperty('disabled', ctl.busy);
    expect(redactButton.getAttribute('aria-busy')).toBe(ctl.busy ? 'true' : null);
    // A busy button keeps its label and shows the spinner beside it, not over it.
    expect(redactButton.querySelector('.mantine-Loader-root') !== null).toBe(ctl.busy);
    expect(redactButton.querySelector('.mantine-Button-loader')).toBeNull();

    const pathBox = document.querySelector('.file-path');
    if (ctl.path) expect(pathBox).toHaveTextContent(ctl.path);
    else expect(pathBox).toBeNull();
    expect(screen.queryByRole('heading')).toBeNull();
  });

  it('marks the drop zone and the select button with the file error', () => {
    renderPage(<RedactionArea controller={controller({ fileError: 'Choose a file to redact.' })} />);
    const zone = dropZone();
    expect(zone).toHaveAttribute('aria-invalid', 'true');
    expect(zone).toHaveAttribute('data-error');
    expect(zone).toHaveAttribute('aria-describedby', 'document-file-error');
    expect(screen.getByRole('button', { name: 'Select file' })).toHaveAttribute(
      'aria-describedby',
      'document-file-error',
    );
    const block = document.getElementById('document-file-error')!;
    expect(within(block).getByRole('alert')).toHaveTextContent('Choose a file to redact.');
  });

  it('calls select from the drop zone and the button, run from the redact button, and passes the language', async () => {
    const ctl = controller({ path: '/d/a.md' });
    renderPage(<RedactionArea controller={ctl} />);
    await userEvent.click(within(dropZone()).getByText('a.md'));
    await userEvent.click(screen.getByRole('button', { name: 'Choose another file' }));
    expect(ctl.select).toHaveBeenCalledTimes(2);
    await userEvent.click(screen.getByRole('button', { name: 'Redact document' }));
    expect(ctl.run).toHaveBeenCalledTimes(1);
    await userEvent.click(screen.getByRole('radio', { name: 'Spanish' }));
    expect(ctl.setLanguage).toHaveBeenCalledWith('es');
  });
});

describe('result panel states', () => {
  it.each([
    { state: 'Redacted', c: { result: redacted, total: 3 }, main: 'Save redacted file', mainEnabled: true, mainLoading: false, resetEnabled: true },
    { state: 'Saving', c: { result: redacted, total: 3, busy: true }, main: 'Save redacted file', mainEnabled: false, mainLoading: true, resetEnabled: false },
    { state: 'Saved', c: { result: saved, total: 3 }, main: 'Go to document folder', mainEnabled: true, mainLoading: false, resetEnabled: true },
    { state: 'Clearing after a save', c: { result: saved, total: 3, busy: true }, main: 'Go to document folder', mainEnabled: false, mainLoading: false, resetEnabled: false },
  ])('$state', ({ c, main, mainEnabled, mainLoading, resetEnabled }) => {
    const ctl = controller({ path: '/Users/me/q3.docx', redactedAs: 'de', ...c });
    renderPage(<RedactionArea controller={ctl} />);
    const summary = screen.getByRole('status');
    expect(within(summary).getByText('q3.docx · German')).toBeInTheDocument();
    expect(within(summary).getByRole('heading', { level: 1 })).toHaveTextContent(
      /^3 personal details redacted$/,
    );
    expect(summary).toHaveTextContent('Your original is unchanged.');
    expect(screen.getByText('Review the redacted copy before sharing it.')).toBeInTheDocument();
    if (ctl.result!.output) {
      expect(within(summary).getByText('Saved to q3_pii.docx')).toBeInTheDocument();
      expect(within(summary).getByText('/Users/me/out/q3_pii.docx')).toHaveClass('file-path');
      expect(screen.queryByRole('button', { name: 'Save redacted file' })).toBeNull();
    } else {
      expect(summary.querySelector('.file-path')).toBeNull();
      expect(screen.queryByRole('button', { name: 'Go to document folder' })).toBeNull();
    }
    const mainButton = screen.getByRole('button', { name: main });
    expect(mainButton).toHaveAttribute('data-variant', 'primary');
    expect(mainButton).toHaveProperty('disabled', !mainEnabled);
    expect(mainButton.getAttribute('aria-busy')).toBe(mainLoading ? 'true' : null);
    const reset = screen.getByRole('button', { name: 'Redact another document' });
    expect(reset).toHaveAttribute('data-variant', 'default');
    expect(reset).toHaveProperty('disabled', !resetEnabled);
    expect(document.querySelector('.document-dropzone')).toBeNull();
  });

  it.each([
    [0, '0 personal details redacted'],
    [1, '1 personal detail redacted'],
    [2, '2 personal details redacted'],
  ])('heads a result of %i with "%s"', (n, heading) => {
    renderPage(<RedactionArea controller={controller({ result: redacted, total: n })} />);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent(heading);
  });

  it('lists warnings in order inside one warning alert, and shows none without warnings', () => {
    const warnings = ['Comments were not scanned.', 'Text boxes were not scanned.', 'Metadata was not scanned.'];
    const { rerender } = renderPage(
      <RedactionArea controller={controller({ result: { ...redacted, warnings } })} />,
    );
    const alert = screen.getByRole('alert');
    expect(alert).toHaveTextContent('Some content needs review');
    const lines = within(alert).getAllByText(/was not scanned|were not scanned/).map((e) => e.textContent);
    expect(lines).toEqual(warnings);
    rerender(<RedactionArea controller={controller({ result: redacted })} />);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('tells an older encoding beside the language, as information, not among the warnings', () => {
    const warnings = ['Read as Western European (Windows-1252) text.', 'Comments were not scanned.'];
    renderPage(<RedactionArea controller={controller({ path: '/docs/notes.txt', redactedAs: 'fr', result: { ...redacted, warnings } })} />);
    expect(screen.getByRole('status')).toHaveTextContent('notes.txt · French · Read as Western European (Windows-1252) text.');
    const alert = screen.getByRole('alert');
    expect(alert).toHaveTextContent('Comments were not scanned.');
    expect(alert).not.toHaveTextContent('Windows-1252');
  });

  it('shows a refused save right under the save button, and the general error under the document panel', () => {
    const text = 'A file already exists at this location. Choose a different name or folder.';
    const { rerender } = renderPage(<RedactionArea controller={controller({ result: redacted, error: text })} />);
    const save = screen.getByRole('button', { name: 'Save redacted file' });
    expect(save.nextElementSibling).toBe(screen.getByRole('alert'));
    expect(screen.getByRole('alert')).toHaveTextContent(text);
    rerender(<RedactionArea controller={controller({ error: text })} />);
    expect(screen.getByRole('alert')).toHaveTextContent(text);
  });

  it('wires save, reveal and reset', async () => {
    const unsaved = controller({ result: redacted });
    const { rerender } = renderPage(<RedactionArea controller={unsaved} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save redacted file' }));
    expect(unsaved.save).toHaveBeenCalledTimes(1);
    const done = controller({ result: saved });
    rerender(<RedactionArea controller={done} />);
    await userEvent.click(screen.getByRole('button', { name: 'Go to document folder' }));
    await userEvent.click(screen.getByRole('button', { name: 'Redact another document' }));
    expect(done.reveal).toHaveBeenCalledTimes(1);
    expect(done.reset).toHaveBeenCalledTimes(1);
  });

  it('makes the result view a drop target and asks before a dropped document discards the copy', async () => {
    const waiting = controller({ result: redacted, replacing: '/docs/next report.md' });
    const { container, rerender } = renderPage(<RedactionArea controller={waiting} />);
    expect(container.querySelector('.result-drop-target')).toContainElement(
      screen.getByRole('button', { name: 'Save redacted file' }),
    );
    const dialog = await screen.findByRole('dialog', { name: 'Discard the redacted copy?' });
    expect(dialog).toHaveTextContent('Starting over with next report.md discards it.');
    // A stray Enter keeps the copy.
    await waitFor(() => expect(within(dialog).getByRole('button', { name: 'Cancel' })).toHaveFocus());
    await userEvent.click(within(dialog).getByRole('button', { name: 'Discard' }));
    expect(waiting.confirmReplace).toHaveBeenCalledTimes(1);
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(waiting.cancelReplace).toHaveBeenCalledTimes(1);

    rerender(<RedactionArea controller={controller()} />);
    expect(container.querySelector('.result-drop-target')).toBeNull();
  });

  it('asks the same before "Redact another document" discards an unsaved copy', async () => {
    renderPage(<RedactionArea controller={controller({ result: redacted, replacing: '' })} />);
    const dialog = await screen.findByRole('dialog', { name: 'Discard the redacted copy?' });
    expect(dialog).toHaveTextContent('The redacted copy has not been saved. Starting over discards it.');
    await waitFor(() => expect(within(dialog).getByRole('button', { name: 'Cancel' })).toHaveFocus());
  });
});

describe('the language question', () => {
  it('asks before redacting in another language than the detected one, and wires both answers', async () => {
    const ctl = controller({ path: '/docs/letter.docx', language: 'en', detected: 'de', mismatch: { detected: 'de', chosen: 'en' } });
    renderPage(<RedactionArea controller={ctl} />);
    const dialog = await screen.findByRole('dialog', {
      name: 'This document looks German. Redact it as English anyway?',
    });
    // Redacting loses nothing, so its answer stays the default.
    await waitFor(() => expect(within(dialog).getByRole('button', { name: 'Redact as English' })).toHaveFocus());
    await userEvent.click(within(dialog).getByRole('button', { name: 'Redact as English' }));
    expect(ctl.confirmLanguage).toHaveBeenCalledOnce();
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(ctl.cancelLanguage).toHaveBeenCalledOnce();
  });

  it('asks nothing without a mismatch', () => {
    renderPage(<RedactionArea controller={controller({ path: '/docs/letter.docx', detected: 'de', language: 'de' })} />);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('a running redaction', () => {
  it('shows its percentage and offers to cancel it', async () => {
    const c = controller({
      path: '/docs/q3.docx',
      busy: true,
      progress: { done: 30, total: 120, percent: 25 },
    });
    renderPage(<RedactionArea controller={c} />);
    expect(screen.getByRole('progressbar', { name: 'Redaction progress' })).toHaveAttribute('aria-valuenow', '25');
    expect(screen.getByRole('status')).toHaveTextContent('Processing locally: 25% done.');
    await userEvent.click(screen.getByRole('button', { name: 'Cancel redaction' }));
    expect(c.cancelRedaction).toHaveBeenCalledTimes(1);
  });

  it('offers no cancel and no bar when nothing runs', () => {
    renderPage(<RedactionArea controller={controller({ path: '/docs/q3.docx' })} />);
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Cancel redaction' })).toBeNull();
  });
});
