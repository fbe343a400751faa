import type { Review, ReviewValue } from '../src/host';

export const value = (overrides: Partial<ReviewValue> = {}): ReviewValue => ({
  value: 'Claire Dubois',
  kind: 'PERSON',
  placeholder: '[PERSON_1]',
  count: 2,
  kept: false,
  added: false,
  listed: false,
  contexts: [
    { before: 'Madame ', text: 'Claire Dubois', after: ' habite à Lyon.' },
    { before: 'Signé : ', text: 'Claire', after: '' },
  ],
  ...overrides,
});

/** A letter's review as the run redacted it: two people, a place, an email address. */
export const review = (overrides: Partial<Review> = {}): Review => ({
  document: 'lettre.docx',
  language: 'fr',
  counts: { PERSON: 3, LOCATION: 1, EMAIL: 1 },
  values: [
    value(),
    value({ value: 'Monsieur', placeholder: '[PERSON_2]', count: 1, contexts: [{ before: '', text: 'Monsieur', after: ' le directeur,' }] }),
    value({ value: 'Lyon', kind: 'LOCATION', placeholder: '[LOCATION_1]', count: 1, contexts: [{ before: 'habite à ', text: 'Lyon', after: '.' }] }),
    value({ value: 'claire@example.fr', kind: 'EMAIL', placeholder: '[EMAIL_1]', count: 1, contexts: [{ before: 'Écrire à ', text: 'claire@example.fr', after: '' }] }),
  ],
  preview: [
    [{ text: '[PERSON_2]', kind: 'PERSON' }, { text: ' le directeur,' }],
    [{ text: 'Madame ' }, { text: '[PERSON_1]', kind: 'PERSON' }, { text: ' habite à ' }, { text: '[LOCATION_1]', kind: 'LOCATION' }, { text: '.' }],
  ],
  changes: { kept: 0, added: 0 },
  warnings: [],
  ...overrides,
});
