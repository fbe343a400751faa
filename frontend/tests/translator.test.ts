import { describe, expect, it } from 'vitest';
import { makeTranslator } from '../src/i18n/translator';

describe('a sentence that arrives in English', () => {
  it.each([
    ['fr', 'Redact a document first.', 'Anonymisez d’abord un document.'],
    ['de', 'Setup cancelled. You can resume it at any time.', 'Einrichtung abgebrochen. Sie können sie jederzeit fortsetzen.'],
    // A value the host put in keeps its place, as written.
    ['it', 'Could not open the user guide. It is at /opt/guide 2.md.', 'Impossibile aprire la guida per l’utente. Si trova in /opt/guide 2.md.'],
    ['es', 'Download server returned status 503. Retry setup.', 'El servidor de descarga respondió con el estado 503. Reintente la instalación.'],
    ['de', "default directory '/home/me/Old files' does not exist", 'Der Ordner „/home/me/Old files“ existiert nicht.'],
    // A failure that carries another's sentence has both translated.
    [
      'de',
      'Could not download setup tools: Download server returned status 404. Retry setup.',
      'Die Einrichtungswerkzeuge konnten nicht heruntergeladen werden: Der Download-Server hat den Status 404 gemeldet. Wiederholen Sie die Einrichtung.',
    ],
    // Language names the host lists are named, and listed, in the window's language.
    ['fr', 'Language support for German and French is missing.', 'Langues dont la prise en charge manque : allemand et français.'],
    ['de', 'Language support for German, Spanish and French is missing.', 'Die Sprachunterstützung für Deutsch, Spanisch und Französisch fehlt.'],
    ['it', 'Downloading Spanish language support', 'Download del modello linguistico (spagnolo)'],
    // Page numbers the engine lists are listed the language's way.
    [
      'fr',
      'Pages 2, 5 and 7 are images: any text in them is kept unchanged in the copy: check them before sharing.',
      'Les pages 2, 5 et 7 sont des images : le texte qu’elles contiennent reste inchangé dans la copie : vérifiez-les avant de partager.',
    ],
    // A path that happens to hold a language name is no list of languages.
    ['es', 'Could not open the user guide. It is at French.', 'No se pudo abrir la guía del usuario. Está en French.'],
    // The page's own counted sentences find their plural form.
    ['de', '3 documents', '3 Dokumente'],
    ['de', '1 document', '1 Dokument'],
    ['fr', '1 document', '1 document'],
    ['en', '3 documents', '3 documents'],
    // A sentence no catalogue holds is shown as it came.
    ['fr', 'Something new went wrong.', 'Something new went wrong.'],
    ['it', '', ''],
  ] as const)('in %s: %j', (language, english, shown) => {
    expect(makeTranslator(language).sentence(english)).toBe(shown);
  });
});

describe('counts and numbers', () => {
  it.each([
    ['en', 1, 'Redact 1 document'],
    ['en', 12, 'Redact 12 documents'],
    ['de', 1, '1 Dokument anonymisieren'],
    ['fr', 0, 'Anonymiser 0 document'],
    ['fr', 1500, 'Anonymiser 1\u202f500 documents'],
    ['es', 1000000, 'Anonimizar 1.000.000 de documentos'],
    ['it', 2, 'Anonimizza 2 documenti'],
  ] as const)('in %s: %i', (language, count, text) => {
    expect(makeTranslator(language).plural('Redact {count} documents', count)).toBe(text);
  });

  it.each([
    ['en', '42%', '12,345.7'],
    ['de', '42 %', '12.345,7'],
    ['fr', '42 %', '12 345,7'],
  ] as const)('in %s', (language, percent, number) => {
    const t = makeTranslator(language);
    expect(t.percent(42).replace(/\s/g, ' ')).toBe(percent);
    expect(t.number(12345.67, 1).replace(/\s/g, ' ')).toBe(number);
  });

  it('names kinds and languages, and leaves unknown codes as they are', () => {
    const t = makeTranslator('fr');
    expect(t.kind('PERSON')).toEqual({
      label: 'Personne',
      heading: 'Personnes',
      keepAll: 'Garder toutes les personnes',
      keepAllShown: 'Garder toutes les personnes affichées',
    });
    expect(t.kind('LOCATION').label).toBe('Lieu');
    expect(t.kind('NEW_KIND').heading).toBe('NEW_KIND');
    expect([t.languageName('de'), t.languageName('de', true), t.languageName('pt')]).toEqual(['Allemand', 'allemand', 'pt']);
  });
});
