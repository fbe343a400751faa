import { useEffect, useRef } from 'react';
import { callApp, type Host, type RedactionProgress } from '../host';
import type { ReviewController } from './review/use-review-controller';

/**
 * A controller's re-entrancy flag, and `guard`, which runs `work` with the flag and `busy` set
 * (and `start`'s changes made), clearing both when it settles. The flag changes at once, so a
 * second click or a drop before the screen shows `busy` finds it set.
 */
export function useGuard<S extends { busy: boolean }>(update: (change: Partial<S>) => void) {
  const guarded = useRef(false);
  const guard = (start: Partial<S>, work: () => Promise<unknown>) => {
    guarded.current = true;
    update({ ...start, busy: true });
    work().finally(() => {
      guarded.current = false;
      update({ busy: false } as Partial<S>);
    });
  };
  return { guarded, guard };
}

/**
 * Starts the engine of `language` while the user looks at the view, so that redacting does not
 * wait for it; a failure shows when redacting. `wanted` false asks for nothing.
 */
export function usePreparedEngine(host: Host, language: string, wanted = true) {
  useEffect(() => {
    if (wanted) host.app?.PrepareEngine(language).catch(() => undefined);
  }, [host, language, wanted]);
}

/** Hands each "redact:progress" event to the latest `onProgress`. */
export function useRedactionProgress(host: Host, onProgress: (progress: RedactionProgress) => void) {
  const latest = useRef(onProgress);
  latest.current = onProgress;
  useEffect(() => {
    const runtime = host.runtime;
    if (!runtime) return;
    return runtime.EventsOn('redact:progress', (progress) => latest.current(progress as RedactionProgress));
  }, [host]);
}

/**
 * Applies the review's waiting decisions, then asks where to save the open copy of `documentPath`
 * and saves it there. Resolves to the saved path; empty when the dialog was cancelled or the
 * waiting decisions were refused (their sentence stays in the review). A refused call rejects.
 */
export async function saveOpenCopy(
  host: Host,
  review: ReviewController,
  documentPath: string,
  missing: string,
): Promise<string> {
  if (!(await review.settle())) return '';
  const destination = await callApp(host, missing, (app) => app.SelectOutput(documentPath));
  if (!destination) return '';
  return callApp(host, missing, (app) => app.SaveRedactedFile(destination));
}
