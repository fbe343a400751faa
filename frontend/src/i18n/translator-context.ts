import { createContext, useContext } from 'react';
import { makeTranslator, type Translator } from './translator';

/** English until the root screen provides the window's language. */
export const TranslatorContext = createContext<Translator>(makeTranslator('en'));

export function useTranslator(): Translator {
  return useContext(TranslatorContext);
}
