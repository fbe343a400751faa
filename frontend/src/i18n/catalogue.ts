import type { DocumentLanguageCode } from '../redaction/documents';
import type { KindCode } from '../redaction/review/review';
import type { PluralKey, TextKey } from './en';

/** A text that changes with a count, one form per plural category of the language. */
export interface PluralForms {
  one: string;
  other: string;
  /** French, Spanish and Italian word very large round numbers apart ("1 000 000 de …"). */
  many?: string;
}

/** A document language's name: as a choice on its own, and inside a sentence. */
export interface LanguageName {
  label: string;
  inSentence: string;
}

/**
 * A kind of detail: one value's kind, a group's heading, and the group's "keep all" choice,
 * which under a search keeps only the values shown and says so.
 */
export interface KindName {
  label: string;
  heading: string;
  keepAll: string;
  keepAllShown: string;
}

/**
 * Everything the page shows in one interface language. Texts are keyed by their English
 * wording, so the host's and the engine's sentences, which arrive in English, find theirs
 * too; "{name}" marks where a value goes.
 */
export interface Catalogue {
  texts: Record<TextKey, string>;
  plurals: Record<PluralKey, PluralForms>;
  languages: Record<DocumentLanguageCode, LanguageName>;
  kinds: Record<KindCode, KindName>;
}
