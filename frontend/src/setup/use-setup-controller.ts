import { useEffect, useRef, useState } from 'react';
import { callApp, failureText, type Host, type Progress } from '../host';
import type { TextKey } from '../i18n/en';

// Kept in English, as the host's sentences are, and shown through the catalogue.
export const preparingProgress: Progress = { stage: 'Preparing setup' satisfies TextKey, percent: 0 };
const noHostText: TextKey = 'Open the desktop app to set up local redaction.';
const cancelFailedText: TextKey = 'Could not cancel setup. Close the app to stop it.';
/** The host's answer to a setup the user stopped: an outcome they chose, not a failure. */
export const cancelledText: TextKey = 'Setup cancelled. You can resume it at any time.';

export interface SetupController {
  /** The installation is ready; the root screen shows the redaction view. */
  ready: boolean;
  /** The start-up status check is under way. */
  checking: boolean;
  /** A setup run is under way. */
  busy: boolean;
  /** Text of the last failure, empty when none. */
  error: string;
  /** A neutral sentence about the last run, such as a cancelled setup; empty when none. */
  notice: string;
  /** What the start-up check found damaged in a finished installation; empty when nothing. */
  problem: string;
  /** The last progress delivered by the host, or the starting value of a run. */
  progress: Progress;
  /** Starts a setup (or repair) run; ignored while one runs or the check is pending. */
  run: () => void;
  /** Asks the host to stop the running setup. */
  cancel: () => void;
}

interface SetupState {
  ready: boolean;
  checking: boolean;
  busy: boolean;
  error: string;
  notice: string;
  problem: string;
  progress: Progress;
}

const initialState: SetupState = {
  ready: false,
  checking: true,
  busy: false,
  error: '',
  notice: '',
  problem: '',
  progress: preparingProgress,
};

export function useSetupController(host: Host): SetupController {
  const [state, setState] = useState(initialState);
  const update = (change: Partial<SetupState>) => setState((s) => ({ ...s, ...change }));
  const running = useRef(false);
  // Mirrors `checking` so a click in the same tick as the answer reads the current value.
  const checking = useRef(true);

  useEffect(() => {
    let live = true;
    const unsubscribe = host.runtime?.EventsOn('setup:progress', (delivered) => {
      if (live) update({ progress: delivered as Progress });
    });
    callApp(host, noHostText, (app) => app.Status()).then(
      (status) => live && update({ ready: status.ready, problem: status.problem ?? '' }),
      (reason) => live && update({ error: failureText(reason) }),
    ).finally(() => {
      if (!live) return;
      checking.current = false;
      update({ checking: false });
    });
    return () => {
      live = false;
      unsubscribe?.();
    };
  }, [host]);

  const run = () => {
    if (running.current || checking.current) return;
    running.current = true;
    update({ ready: false, busy: true, error: '', notice: '', problem: '', progress: preparingProgress });
    callApp(host, noHostText, (app) => app.Setup())
      .then(
        () => update({ ready: true }),
        (reason) => {
          const text = failureText(reason);
          update(text === cancelledText ? { notice: text } : { error: text });
          // A repair that did not finish leaves the installation it started from: when the host
          // finds it ready again, the documents come back.
          return callApp(host, noHostText, (app) => app.Status()).then(
            (status) => status.ready && update({ ready: true, problem: status.problem ?? '' }),
            () => undefined,
          );
        },
      )
      .finally(() => {
        running.current = false;
        update({ busy: false });
      });
  };

  const cancel = () => {
    callApp(host, cancelFailedText, (app) => app.CancelSetup()).catch(() =>
      update({ error: cancelFailedText }),
    );
  };

  return { ...state, run, cancel };
}
