import type { FileDropHandler, Host, HostApp } from '../src/host';

type Method = keyof HostApp;

interface PendingCall {
  method: Method;
  args: unknown[];
  resolve: (value: unknown) => void;
  reject: (reason: Error) => void;
}

/**
 * A host whose every call stays pending until the test answers it, so each intermediate
 * state of a flow can be looked at.
 */
export function fakeHost(options: { app?: boolean; runtime?: boolean; dropThrows?: boolean } = {}) {
  const { app = true, runtime = true, dropThrows = false } = options;
  const pending: PendingCall[] = [];
  const calls: { method: Method; args: unknown[] }[] = [];
  const listeners = new Map<string, Set<(...data: unknown[]) => void>>();
  let dropHandler: FileDropHandler | undefined;
  let dropTargetMode: boolean | undefined;
  let dropOffCalls = 0;

  const call =
    (method: Method) =>
    (...args: unknown[]) => {
      calls.push({ method, args });
      return new Promise((resolve, reject) => pending.push({ method, args, resolve, reject }));
    };
  const methods: Method[] = [
    'Status', 'Setup', 'CancelSetup', 'SelectDocuments', 'SelectFolder', 'ListDocuments', 'SelectOutput',
    'CheckDocument', 'DetectSetLanguage', 'Redact', 'RedactInSet', 'OpenFromSet', 'RemoveFromSet', 'ReviewRedaction',
    'ValueLists', 'SetValueList', 'PrepareEngine', 'CancelRedaction',
    'SaveRedactedFile', 'SaveAll', 'DiscardRedaction', 'RevealDocument', 'About', 'OpenUserGuide',
    'InterfaceLanguage', 'SetInterfaceLanguage',
  ];
  const boundApp = Object.fromEntries(methods.map((m) => [m, call(m)])) as unknown as HostApp;

  const host: Host = {
    app: app ? boundApp : undefined,
    runtime: runtime
      ? {
          EventsOn(name, callback) {
            const set = listeners.get(name) ?? new Set();
            set.add(callback);
            listeners.set(name, set);
            return () => set.delete(callback);
          },
          OnFileDrop(handler, useDropTarget) {
            if (dropThrows) throw new Error('no drop support');
            dropHandler = handler;
            dropTargetMode = useDropTarget;
          },
          OnFileDropOff() {
            dropOffCalls += 1;
            dropHandler = undefined;
          },
        }
      : undefined,
  };

  function take(method: Method): PendingCall {
    const index = pending.findIndex((p) => p.method === method);
    if (index < 0) throw new Error(`no pending ${method} call`);
    return pending.splice(index, 1)[0];
  }

  return {
    host,
    /** Every call made so far, in order. */
    calls,
    /** How many calls of `method` were made. */
    count: (method: Method) => calls.filter((c) => c.method === method).length,
    /** Whether a call of `method` is still unanswered. */
    isPending: (method: Method) => pending.some((p) => p.method === method),
    /** Answers the oldest pending call of `method` with `value`; returns its arguments. */
    resolve(method: Method, value?: unknown) {
      const p = take(method);
      p.resolve(value);
      return p.args;
    },
    /** Fails the oldest pending call of `method` with the host's sentence. */
    reject(method: Method, text: string) {
      take(method).reject(new Error(text));
    },
    emit(name: string, data: unknown) {
      listeners.get(name)?.forEach((listener) => listener(data));
    },
    listenerCount: (name: string) => listeners.get(name)?.size ?? 0,
    drop(paths: string[]) {
      if (!dropHandler) throw new Error('no file-drop handler registered');
      dropHandler(12, 34, paths);
    },
    get dropRegistered() {
      return dropHandler !== undefined;
    },
    get dropTargetMode() {
      return dropTargetMode;
    },
    get dropOffCalls() {
      return dropOffCalls;
    },
  };
}

export type FakeHost = ReturnType<typeof fakeHost>;
