import { useRef } from 'react';
import type { Host } from '../host';
import { useRedactionController, type RedactionController } from './use-redaction-controller';
import { useSetController, type SetController } from './use-set-controller';

/** The working area's two flows: one document, and a set of several. */
export interface DocumentsController {
  single: RedactionController;
  set: SetController;
}

/**
 * Wires the flows together: the one-document flow receives every drop and choice and hands
 * several documents, or a folder, to the set; a set hands a drop back once its copies are gone.
 */
export function useDocumentsController(host: Host): DocumentsController {
  // The set is built first, so it reaches the one-document flow of the latest render through this.
  const handBack = useRef<(paths: string[]) => void>(() => undefined);
  const set = useSetController(host, { onLeave: (paths) => handBack.current(paths) });
  const single = useRedactionController(host, { sets: set });
  handBack.current = single.accept;
  return { single, set };
}
