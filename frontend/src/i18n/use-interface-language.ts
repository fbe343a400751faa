import { useEffect, useMemo, useRef, useState } from 'react';
import { callApp, failureText, type Host, type LanguageSetting } from '../host';
import { isInterfaceLanguage, type InterfaceLanguageCode } from './languages';
import { makeTranslator, type Translator } from './translator';

const noHostText = 'Open the desktop app to change its language.';

export interface InterfaceLanguageController {
  translator: Translator;
  /** The host's answer; null until it arrives, or outside the desktop app. */
  setting: LanguageSetting | null;
  /** Text of the last failure, empty when none. */
  error: string;
  /** Makes `code` the window's language; "" follows the desktop's. */
  choose: (code: string) => void;
}

/** The browser's own guess, which holds until the host answers. */
function browserLanguage(): InterfaceLanguageCode {
  const code = (navigator.language ?? '').split('-')[0];
  return isInterfaceLanguage(code) ? code : 'en';
}

export function useInterfaceLanguage(host: Host): InterfaceLanguageController {
  const [language, setLanguage] = useState<InterfaceLanguageCode>(browserLanguage);
  const [setting, setSetting] = useState<LanguageSetting | null>(null);
  const [error, setError] = useState('');
  // Counts choices, so an answer overtaken by a later choice changes nothing.
  const asked = useRef(0);

  const take = (answer: LanguageSetting) => {
    setSetting(answer);
    if (isInterfaceLanguage(answer.language)) setLanguage(answer.language);
  };

  useEffect(() => {
    if (!host.app) return;
    const mine = ++asked.current;
    host.app.InterfaceLanguage().then(
      (answer) => mine === asked.current && take(answer),
      () => undefined,
    );
  }, [host]);

  // Screen readers pick their voice by it, and the browser its hyphenation and quotes.
  useEffect(() => {
    document.documentElement.lang = language;
  }, [language]);

  const choose = (code: string) => {
    const mine = ++asked.current;
    setError('');
    if (isInterfaceLanguage(code)) setLanguage(code);
    else if (setting && isInterfaceLanguage(setting.desktop)) setLanguage(setting.desktop);
    callApp(host, noHostText, (app) => app.SetInterfaceLanguage(code)).then(
      (answer) => mine === asked.current && take(answer),
      (reason) => mine === asked.current && setError(failureText(reason)),
    );
  };

  const translator = useMemo(() => makeTranslator(language), [language]);
  return { translator, setting, error, choose };
}
