import { useRef, useState } from 'react';
import { callApp, failureText, type About, type Host } from '../host';
import type { TextKey } from '../i18n/en';

const noHostText: TextKey = 'Open the desktop app to see its version and data folder.';

export interface AboutController {
  /** The About view is shown. */
  opened: boolean;
  /** The host's answer; null until it arrives or when it failed. */
  about: About | null;
  /** Text of the last failure (the answer or the user guide), empty when none. */
  error: string;
  open: () => void;
  close: () => void;
  /** Asks the host to open the installed user guide. */
  openGuide: () => void;
}

interface AboutState {
  opened: boolean;
  about: About | null;
  error: string;
}

export function useAboutController(host: Host): AboutController {
  const [state, setState] = useState<AboutState>({ opened: false, about: null, error: '' });
  const update = (change: Partial<AboutState>) => setState((s) => ({ ...s, ...change }));
  // Counts openings, so an answer that arrives after the view was closed and opened again
  // does not overwrite the newer one.
  const opening = useRef(0);

  const open = () => {
    const mine = ++opening.current;
    update({ opened: true, error: '' });
    callApp(host, noHostText, (app) => app.About()).then(
      (about) => mine === opening.current && update({ about }),
      (reason) => mine === opening.current && update({ about: null, error: failureText(reason) }),
    );
  };

  const close = () => update({ opened: false });

  const openGuide = () => {
    update({ error: '' });
    callApp(host, noHostText, (app) => app.OpenUserGuide()).catch((reason) =>
      update({ error: failureText(reason) }),
    );
  };

  return { ...state, open, close, openGuide };
}
