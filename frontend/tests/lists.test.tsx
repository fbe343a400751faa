import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { AppScreen } from '../src/AppScreen';
import { listLine, withLine } from '../src/lists/lists';
import { fakeHost } from './fake-host';
import { renderPage } from './render';

async function settle(action: () => void) {
  await act(async () => action());
}

/** The lists view opened from a ready window, its lists answered with `lists`. */
async function opened(lists = { always: 'Porthos\nRue Haute=LOCATION\n', never: 'Monsieur\n' }) {
  const fake = fakeHost();
  renderPage(<AppScreen host={fake.host} />);
  await settle(() => fake.resolve('Status', { ready: true, dataDirectory: '/d' }));
  await userEvent.click(screen.getByRole('button', { name: 'Always and never redact' }));
  await settle(() => fake.resolve('ValueLists', lists));
  const dialog = await screen.findByRole('dialog', { name: 'Lists that apply to every document' });
  const field = (name: string) => within(dialog).getByRole('textbox', { name }) as HTMLTextAreaElement;
  return { fake, dialog, field };
}

describe('the lines', () => {
  it.each([
    ['always', 'Porthos', 'ORG', 'Porthos=ORG'],
    ['never', 'Monsieur', 'PERSON', 'Monsieur'],
  ] as const)('a value on the %s list', (list, value, kind, line) => {
    expect(listLine(list, value, kind)).toBe(line);
  });

  it.each([
    ['', 'a\n'],
    ['x', 'x\na\n'],
    ['x\n', 'x\na\n'],
  ])('a line after %j', (text, expected) => {
    expect(withLine(text, 'a')).toBe(expected);
  });
});

describe('the lists view', () => {
  it('shows both lists as plain text and exports what is saved, not the draft', async () => {
    const { dialog, field } = await opened();
    expect(field('Always redact').value).toBe('Porthos\nRue Haute=LOCATION\n');
    expect(field('Never redact').value).toBe('Monsieur\n');
    await userEvent.type(field('Never redact'), 'Lyon');
    const exported = within(dialog).getByRole('link', { name: 'Export never redact' });
    expect(exported).toHaveAttribute('download', 'never-redact.txt');
    expect(decodeURIComponent(exported.getAttribute('href')!)).toBe('data:text/plain;charset=utf-8,Monsieur\n');
  });

  it('saves an edited list and shows it as the host kept it', async () => {
    const { fake, dialog, field } = await opened();
    const save = within(dialog).getByRole('button', { name: 'Save always redact' });
    expect(save).toBeDisabled();
    await userEvent.type(field('Always redact'), '  aramis = org');
    await userEvent.click(save);
    let asked: unknown[] = [];
    await settle(() => {
      asked = fake.resolve('SetValueList');
    });
    expect(asked).toEqual(['always', 'Porthos\nRue Haute=LOCATION\n  aramis = org']);
    await settle(() => fake.resolve('ValueLists', { always: 'Porthos\nRue Haute=LOCATION\naramis=ORG\n', never: 'Monsieur\n' }));
    expect(field('Always redact').value).toBe('Porthos\nRue Haute=LOCATION\naramis=ORG\n');
    expect(save).toBeDisabled();
  });

  it('keeps the draft and says why when the host refuses it', async () => {
    const { fake, dialog, field } = await opened();
    await userEvent.type(field('Always redact'), 'Paris=CITY');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Save always redact' }));
    const refusal = 'Line 3: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD or ORG.';
    await settle(() => fake.reject('SetValueList', refusal));
    expect(dialog).toHaveTextContent(refusal);
    expect(field('Always redact').value).toBe('Porthos\nRue Haute=LOCATION\nParis=CITY');
  });

  it('imports a text file into the draft, to be saved', async () => {
    const { dialog, field } = await opened();
    const input = dialog.querySelector<HTMLInputElement>('input[type="file"]')!;
    await userEvent.upload(input, new File(['Anna Meier\nLyon\n'], 'keep.txt', { type: 'text/plain' }));
    await screen.findByDisplayValue(/Anna Meier/);
    expect(field('Always redact').value).toBe('Anna Meier\nLyon\n');
    expect(within(dialog).getByRole('button', { name: 'Save always redact' })).toBeEnabled();
  });
});
