import { act, fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { RedactionResult, Review } from '../src/host';
import { RedactionArea } from '../src/redaction/document/RedactionArea';
import type { ReviewController } from '../src/redaction/review/use-review-controller';
import { controller, reviewController } from './controllers';
import { renderPage } from './render';
import { review, value } from './review-fixture';

const redacted: RedactionResult = { output: '', counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 }, warnings: [] };

function shown(overrides: Partial<ReviewController> = {}, answer: Review = review(), result = redacted) {
  const ctl = controller({
    path: '/docs/lettre.docx',
    redactedAs: 'fr',
    result,
    total: 5,
    review: reviewController({ review: answer, ...overrides }),
  });
  renderPage(<RedactionArea controller={ctl} />);
  return ctl.review;
}

const section = (name: string) => screen.getByRole('region', { name });
const row = (text: string) => screen.getByText(text, { selector: '.review-value p' }).closest('li')!;

describe('the summary', () => {
  it.each([
    [{ kept: 0, added: 0 }, null],
    [{ kept: 1, added: 0 }, 'Your review: 1 value kept as written.'],
    [{ kept: 2, added: 1 }, 'Your review: 2 values kept as written, 1 added.'],
  ])('counts per kind, the document and its language, and changes %j', (changes, line) => {
    shown({}, review({ changes }));
    const summary = screen.getByRole('status');
    expect(within(summary).getByRole('heading', { level: 1 })).toHaveTextContent('5 personal details redacted');
    expect(summary).toHaveTextContent('People 3 · Locations 1 · Email addresses 1');
    expect(summary).toHaveTextContent('lettre.docx · French');
    if (line) expect(summary).toHaveTextContent(line);
    else expect(summary).not.toHaveTextContent('Your review');
  });
});

describe('the list', () => {
  it('lists each value once under its kind with placeholder, count and a line of context', async () => {
    shown();
    const headings = screen.getAllByRole('heading', { level: 3 }).map((h) => h.textContent);
    expect(headings).toEqual(['People · 3 occurrences', 'Locations · 1 occurrence', 'Email addresses · 1 occurrence', 'Redacted copy']);
    const claire = row('Claire Dubois');
    expect(claire).toHaveTextContent('[PERSON_1]');
    expect(claire).toHaveTextContent('2 occurrences');
    const contexts = () => within(claire).getAllByRole('listitem').map((li) => li.textContent);
    expect(contexts()).toEqual(['Madame Claire Dubois habite à Lyon.']);
    const more = within(claire).getByRole('button', { name: 'Show all 2 occurrences' });
    expect(more).toHaveAttribute('aria-expanded', 'false');
    await userEvent.click(more);
    // Each occurrence as the document writes it, the characters it replaces marked.
    expect(contexts()).toEqual(['Madame Claire Dubois habite à Lyon.', 'Signé : Claire']);
    expect(within(claire).getAllByRole('listitem').map((li) => li.querySelector('mark')!.textContent)).toEqual([
      'Claire Dubois',
      'Claire',
    ]);
    expect(within(claire).getByRole('button', { name: 'Show fewer' })).toHaveAttribute('aria-expanded', 'true');
    // A value seen once has nothing more to show.
    expect(within(row('Lyon')).queryByRole('button', { name: /^Show / })).toBeNull();
  });

  it('filters by kind and searches values and placeholders', async () => {
    shown();
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Show' }), 'PERSON');
    expect(screen.queryByText('Lyon', { selector: '.review-value p' })).toBeNull();
    expect(row('Monsieur')).toBeInTheDocument();
    await userEvent.type(screen.getByRole('searchbox', { name: 'Search' }), 'person_1');
    expect(screen.queryByText('Monsieur', { selector: '.review-value p' })).toBeNull();
    expect(row('Claire Dubois')).toBeInTheDocument();
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Show' }), 'EMAIL');
    expect(screen.getByText('No value matches.')).toBeInTheDocument();
  });
});

describe('keep', () => {
  it('checks kept values, says so instead of the placeholder, and sends each change', async () => {
    const answer = review();
    answer.values[1] = { ...answer.values[1], kept: true, placeholder: '' };
    const handlers = shown({ decisions: { keep: ['Monsieur'], also: [] } }, answer);
    expect(screen.getByRole('checkbox', { name: 'Keep Monsieur' })).toBeChecked();
    // The kind's count is what the copy still replaces.
    expect(screen.getByRole('heading', { name: 'People · 2 occurrences' })).toBeInTheDocument();
    expect(row('Monsieur')).toHaveTextContent('Kept as written');
    expect(row('Monsieur')).not.toHaveTextContent('[PERSON_2]');
    await userEvent.click(screen.getByRole('checkbox', { name: 'Keep Lyon' }));
    expect(handlers.keep).toHaveBeenLastCalledWith(['Lyon'], true);
    await userEvent.click(screen.getByRole('checkbox', { name: 'Keep Monsieur' }));
    expect(handlers.keep).toHaveBeenLastCalledWith(['Monsieur'], false);
  });

  it.each([
    [[], false, false, true],
    [['Monsieur'], false, true, true],
    [['Monsieur', 'Claire Dubois'], true, false, false],
  ])('keeps a whole kind: with %j kept, checked %s, mixed %s', async (keep, checked, mixed, next) => {
    const review = shown({ decisions: { keep, also: [] } });
    const all = screen.getByRole('checkbox', { name: 'Keep all people' });
    expect((all as HTMLInputElement).checked).toBe(checked);
    expect((all as HTMLInputElement).indeterminate).toBe(mixed);
    await userEvent.click(all);
    expect(review.keep).toHaveBeenLastCalledWith(['Claire Dubois', 'Monsieur'], next);
  });

  it('says a whole kind kept under a search is only the values shown', async () => {
    const review = shown();
    await userEvent.type(screen.getByRole('searchbox', { name: 'Search' }), 'claire');
    expect(screen.queryByRole('checkbox', { name: 'Keep all people' })).toBeNull();
    await userEvent.click(screen.getByRole('checkbox', { name: 'Keep all shown people' }));
    expect(review.keep).toHaveBeenLastCalledWith(['Claire Dubois'], true);
    expect(screen.getByRole('checkbox', { name: 'Keep all shown email addresses' })).not.toBeChecked();
  });

  it('groups the thousands of large counts', () => {
    shown({}, review({ counts: { PERSON: 11000 }, values: [value({ count: 11000 })] }), { ...redacted, counts: { PERSON: 11000 } });
    expect(screen.getByRole('heading', { name: 'People · 11,000 occurrences' })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('People 11,000');
  });

  it('offers to stop redacting an added value instead of keeping it, and leaves it out of its kind', async () => {
    const answer = review({
      values: [value(), value({ value: 'Porthos', placeholder: '[PERSON_2]', count: 1, added: true })],
    });
    const handlers = shown({ decisions: { keep: [], also: [{ value: 'porthos', kind: 'PERSON' }] } }, answer);
    expect(row('Porthos')).toHaveTextContent('added by you');
    expect(screen.queryByRole('checkbox', { name: 'Keep Porthos' })).toBeNull();
    await userEvent.click(screen.getByRole('checkbox', { name: 'Keep all people' }));
    expect(handlers.keep).toHaveBeenLastCalledWith(['Claire Dubois'], true);
    await userEvent.click(screen.getByRole('button', { name: 'Stop redacting Porthos' }));
    expect(handlers.remove).toHaveBeenCalledWith('Porthos');
  });
});

describe('the standing lists', () => {
  it('offers both lists beside Keep, for a found value and an added one', async () => {
    const answer = review({
      values: [value(), value({ value: 'Porthos', placeholder: '[PERSON_2]', count: 1, added: true })],
    });
    const handlers = shown({}, answer);
    for (const [button, list, name] of [
      ['Always redact Claire Dubois', 'always', 'Claire Dubois'],
      ['Never redact Porthos', 'never', 'Porthos'],
    ] as const) {
      await userEvent.click(screen.getByRole('button', { name: button }));
      expect(handlers.remember).toHaveBeenLastCalledWith(list, name, 'PERSON');
    }
  });

  it.each([
    ['kept', { kept: true, placeholder: '' }],
    ['added', { added: true }],
  ])('says a value the lists %s comes from them, and leaves its decisions to the lists', async (_case, decided) => {
    const handlers = shown({}, review({ values: [value(), value({ value: 'Porthos', count: 1, listed: true, ...decided })] }));
    expect(row('Porthos')).toHaveTextContent('from your lists');
    for (const name of ['Keep Porthos', 'Stop redacting Porthos', 'Always redact Porthos', 'Never redact Porthos'])
      expect(screen.queryByRole(name.startsWith('Keep') ? 'checkbox' : 'button', { name })).toBeNull();
    // "Keep all" takes the found values that are this document's to decide.
    await userEvent.click(screen.getByRole('checkbox', { name: 'Keep all people' }));
    expect(handlers.keep).toHaveBeenLastCalledWith(['Claire Dubois'], true);
  });

  it('locks both lists once the copy is saved', () => {
    shown({}, review(), { ...redacted, output: '/docs/lettre_pii.docx' });
    expect(screen.getByRole('button', { name: 'Always redact Lyon' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Never redact Lyon' })).toBeDisabled();
  });
});

describe('add', () => {
  it('sends the typed value with the chosen kind on Enter, and empties the field once taken', async () => {
    const review = shown();
    const field = screen.getByRole('textbox', { name: 'Redact another word or phrase' });
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Kind' }), 'LOCATION');
    await userEvent.type(field, 'Rue Haute{Enter}');
    expect(review.add).toHaveBeenCalledWith('Rue Haute', 'LOCATION');
    expect(field).toHaveValue('');
  });

  it('keeps the field and shows why when the value is refused', async () => {
    const review = shown({ add: vi.fn(() => false), addError: 'Type the word or phrase to redact.' });
    const field = screen.getByRole('textbox', { name: 'Redact another word or phrase' });
    await userEvent.type(field, '   ');
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(review.add).toHaveBeenCalledWith('   ', 'PERSON');
    expect(field).toHaveValue('   ');
    expect(field).toHaveAttribute('aria-invalid', 'true');
    expect(field).toHaveAccessibleDescription('Type the word or phrase to redact.');
  });

  it('takes text selected in the preview', () => {
    shown();
    const preview = screen.getByRole('region', { name: 'Redacted copy' });
    // " le directeur," after the first placeholder.
    const text = [...preview.querySelector('p')!.childNodes].find((node) => node.nodeType === Node.TEXT_NODE)!;
    const range = document.createRange();
    range.setStart(text, 1);
    range.setEnd(text, 13);
    act(() => {
      window.getSelection()!.removeAllRanges();
      window.getSelection()!.addRange(range);
      fireEvent.mouseUp(preview);
    });
    expect(screen.getByRole('textbox', { name: 'Redact another word or phrase' })).toHaveValue('le directeur');
    // The field may be out of sight: the copy's pane says where the text went.
    expect(screen.getByText('“le directeur” is in “Redact another word or phrase”: choose its kind, then Add.')).toBeInTheDocument();
  });
});

describe('the preview', () => {
  it('highlights placeholders and marks kept values', () => {
    const answer = review({
      preview: [[{ text: '[PERSON_1]', kind: 'PERSON' }, { text: ' et ' }, { text: 'Monsieur', kind: 'PERSON', kept: true }]],
    });
    shown({}, answer);
    const preview = screen.getByRole('region', { name: 'Redacted copy' });
    expect(preview).toHaveTextContent('[PERSON_1] et Monsieur');
    expect(within(preview).getByText('[PERSON_1]').tagName).toBe('MARK');
    expect(within(preview).getByText('Monsieur')).toHaveClass('preview-kept');
    expect(within(preview).getByText('Monsieur')).toHaveAttribute('title', 'Person kept as written');
    expect(preview).toHaveAttribute('tabindex', '0');
  });

  it.each([
    ['notes.md', 'source'],
    ['Talk.SRT', 'cues'],
    ['talk.vtt', 'cues'],
    ['lettre.docx', 'paragraphs'],
    ['notes.txt', 'paragraphs'],
  ])('lays out the copy of %s by its %s, the markup as written', (document, layout) => {
    const written = '# [PERSON_1]\n\n| Nom | ([EMAIL_1]) |\n';
    shown({}, review({ document, preview: [[{ text: '# ' }, { text: '[PERSON_1]', kind: 'PERSON' }, { text: '\n\n| Nom | (' }, { text: '[EMAIL_1]', kind: 'EMAIL' }, { text: ') |\n' }]] }));
    const preview = screen.getByRole('region', { name: 'Redacted copy' });
    expect(preview).toHaveAttribute('data-layout', layout);
    expect(preview.querySelector('p')!.textContent).toBe(written);
  });

  it('shows the first pages of a long document, and more on request', async () => {
    const page = 'x'.repeat(1000);
    const answer = review({ preview: Array.from({ length: 9 }, (_, i) => [{ text: `${i}${page}` }]) });
    shown({}, answer);
    const preview = screen.getByRole('region', { name: 'Redacted copy' });
    expect(preview.querySelectorAll('p')).toHaveLength(6);
    await userEvent.click(screen.getByRole('button', { name: 'Show more' }));
    expect(preview.querySelectorAll('p')).toHaveLength(9);
    expect(preview).toHaveTextContent(`8${page}`);
    expect(screen.queryByRole('button', { name: 'Show more' })).toBeNull();
  });
});

describe('states', () => {
  it('says the copy is being updated while decisions wait', () => {
    shown({ busy: true });
    expect(screen.getByText('Updating the copy…')).toBeInTheDocument();
  });

  it('shows a refused first answer with a way to ask again', async () => {
    const review = shown({ error: 'There is no redaction to review.' }, null as unknown as Review);
    expect(screen.getByRole('alert')).toHaveTextContent('There is no redaction to review.');
    expect(screen.queryByRole('checkbox')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(review.retry).toHaveBeenCalled();
  });

  it('locks every decision once saved, and still lets the list be read', async () => {
    shown({ decisions: { keep: ['Lyon'], also: [] } }, review(), { ...redacted, output: '/docs/lettre_pii.docx' });
    for (const box of screen.getAllByRole('checkbox')) expect(box).toBeDisabled();
    expect(screen.getByRole('textbox', { name: 'Redact another word or phrase' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Add' })).toBeDisabled();
    expect(screen.getByRole('searchbox', { name: 'Search' })).toBeEnabled();
    expect(section('People')).toBeInTheDocument();
  });
});
