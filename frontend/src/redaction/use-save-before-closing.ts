import { useEffect, useRef, useState } from 'react';
import type { Host } from '../host';

/** What the flow in view offers when the window's close question asks to save first. */
export interface SavingFlow {
  /** Some copy has not been saved. */
  unsaved: boolean;
  busy: boolean;
  /** Starts the flow's own save, dialog included. */
  save: () => void;
}

/**
 * Answers the close question's "Save…": the host keeps the window open and sends
 * "window:save"; the flow saves as its own button would, and once nothing is left unsaved
 * the window closes, as the user asked. A cancelled or failed save leaves it open.
 */
export function useSaveBeforeClosing(host: Host, flow: SavingFlow, close: () => void = () => window.close()) {
  const [closing, setClosing] = useState(false);
  const latest = useRef(flow);
  latest.current = flow;

  useEffect(() => {
    const runtime = host.runtime;
    if (!runtime) return;
    return runtime.EventsOn('window:save', () => {
      if (!latest.current.unsaved) return;
      // Both changes land in one render, so the save shows busy before the check below runs.
      setClosing(true);
      latest.current.save();
    });
  }, [host]);

  useEffect(() => {
    if (!closing || flow.busy) return;
    setClosing(false);
    if (!flow.unsaved) close();
  }, [closing, flow.busy, flow.unsaved, close]);
}
