import type { Catalogue } from './catalogue';
import { de } from './de';
import { en } from './en';
import { es } from './es';
import { fr } from './fr';
import { it } from './it';

/** The languages the window speaks, each named in itself, as the About view offers them. */
export const interfaceLanguages = [
  { code: 'en', name: 'English' },
  { code: 'de', name: 'Deutsch' },
  { code: 'es', name: 'Español' },
  { code: 'fr', name: 'Français' },
  { code: 'it', name: 'Italiano' },
] as const;

export type InterfaceLanguageCode = (typeof interfaceLanguages)[number]['code'];

export const catalogues: Record<InterfaceLanguageCode, Catalogue> = { en, de, es, fr, it };

export function isInterfaceLanguage(code: string): code is InterfaceLanguageCode {
  return interfaceLanguages.some((language) => language.code === code);
}
