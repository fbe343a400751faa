import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { AppScreen } from '../src/AppScreen';
import { fakeHost, type FakeHost } from './fake-host';
import { renderPage } from './render';

async function settle(action: () => void) {
  await act(async () => action());
}

async function openWindow(language: string, chosen = '') {
  const fake = fakeHost();
  renderPage(<AppScreen host={fake.host} />);
  await settle(() => fake.resolve('InterfaceLanguage', { language, desktop: 'de', chosen }));
  await settle(() => fake.resolve('Status', { ready: true, dataDirectory: '/d' }));
  return fake;
}

const checkedLanguage = () =>
  within(screen.getByRole('radiogroup')).getAllByRole('radio').find((radio) => (radio as HTMLInputElement).checked);

describe('the window language', () => {
  it.each([
    ['de', 'Dokument anonymisieren', 'Deutsch'],
    ['fr', 'Anonymiser le document', 'Français'],
    ['es', 'Anonimizar documento', 'Español'],
    ['it', 'Anonimizza il documento', 'Italiano'],
    ['en', 'Redact document', 'English'],
  ])('follows the host in %s, and preselects it as the document language', async (language, button, documentLanguage) => {
    await openWindow(language);
    expect(screen.getByRole('button', { name: button })).toBeInTheDocument();
    expect(document.documentElement.lang).toBe(language);
    expect(checkedLanguage()).toHaveAccessibleName(documentLanguage);
  });

  it('shows the host’s failures in the window’s language', async () => {
    const fake = fakeHost();
    renderPage(<AppScreen host={fake.host} />);
    await settle(() => fake.resolve('InterfaceLanguage', { language: 'fr', desktop: 'fr', chosen: '' }));
    await settle(() => fake.reject('Status', 'Could not find your application data folder.'));
    expect(screen.getByRole('alert')).toHaveTextContent('Le dossier de données de l’application est introuvable.');
  });

  it('gives way to the language the document is written in, and keeps the user’s pick', async () => {
    const fake = await openWindow('fr');
    const choose = async (path: string, detected: string) => {
      await userEvent.click(screen.getByRole('button', { name: /Choisir un( autre)? fichier/ }));
      await settle(() => fake.resolve('SelectDocuments', [path]));
      await settle(() => fake.resolve('CheckDocument', { language: detected, problem: '' }));
    };
    await choose('/docs/brief.txt', 'de');
    expect(checkedLanguage()).toHaveAccessibleName('Allemand');
    // A document whose language is unclear keeps what was chosen.
    await choose('/docs/notes.txt', '');
    expect(checkedLanguage()).toHaveAccessibleName('Allemand');
    await userEvent.click(screen.getByRole('radio', { name: 'Italien' }));
    await choose('/docs/lettre.txt', '');
    expect(checkedLanguage()).toHaveAccessibleName('Italien');
  });
});

describe('choosing the language in the About view', () => {
  async function openAbout(fake: FakeHost) {
    await userEvent.click(screen.getByRole('button', { name: /^(About|Über|À propos)$/ }));
    await settle(() =>
      fake.resolve('About', {
        version: '1.0.0',
        dataDirectory: '/d',
        licences: '',
        userGuide: '',
        pipelines: [{ language: 'French', package: 'fr_core_news_md', version: '3.8.0', licence: '' }],
      }),
    );
    return screen.findByRole('dialog');
  }

  it('switches at once, keeps the choice through the host, and returns to the desktop’s', async () => {
    const fake = await openWindow('de');
    const dialog = await openAbout(fake);
    const select = within(dialog).getByRole('combobox', { name: 'Sprache' });
    expect(select).toHaveValue('');
    expect(within(select).getByRole('option', { name: 'Wie der Desktop (Deutsch)' })).toBeInTheDocument();
    expect(dialog).toHaveTextContent('Französisch: fr_core_news_md 3.8.0, Lizenz im Paket nicht angegeben');

    await userEvent.selectOptions(select, 'fr');
    const chosen = () => fake.calls.filter((call) => call.method === 'SetInterfaceLanguage').map((call) => call.args);
    expect(chosen()).toEqual([['fr']]);
    expect(document.documentElement.lang).toBe('fr');
    expect(screen.getByRole('dialog', { name: 'À propos de Deza Redact' })).toHaveTextContent(
      'Français : fr_core_news_md 3.8.0, licence non indiquée par le paquet',
    );
    await settle(() => fake.resolve('SetInterfaceLanguage', { language: 'fr', desktop: 'de', chosen: 'fr' }));
    expect(within(screen.getByRole('dialog')).getByRole('combobox', { name: 'Langue' })).toHaveValue('fr');

    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Langue' }), '');
    expect(chosen()).toEqual([['fr'], ['']]);
    expect(document.documentElement.lang).toBe('de');
    await settle(() =>
      fake.reject('SetInterfaceLanguage', 'Could not keep the language setting. Check the permissions of the data folder.'),
    );
    expect(within(screen.getByRole('dialog')).getByRole('alert')).toHaveTextContent(
      'Die Spracheinstellung konnte nicht gespeichert werden.',
    );
  });

  it('offers no choice outside the desktop app', async () => {
    const fake = fakeHost({ app: false });
    renderPage(<AppScreen host={fake.host} />);
    await userEvent.click(await screen.findByRole('button', { name: 'About' }));
    expect(within(await screen.findByRole('dialog')).queryByRole('combobox')).toBeNull();
  });
});
