import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useSetupController } from '../src/setup/use-setup-controller';
import { fakeHost, type FakeHost } from './fake-host';

function start(fake: FakeHost = fakeHost()) {
  const view = renderHook(() => useSetupController(fake.host));
  return { fake, view, state: () => view.result.current };
}

async function settle(action: () => void) {
  await act(async () => action());
}

async function startChecked(ready: boolean) {
  const s = start();
  await settle(() => s.fake.resolve('Status', { ready, dataDirectory: '/d' }));
  return s;
}

describe('status check on start', () => {
  it('takes what a damaged installation lacks from the status and forgets it once a repair starts', async () => {
    const { fake, state } = start();
    await settle(() =>
      fake.resolve('Status', { ready: false, dataDirectory: '/d', problem: 'The private Python runtime is missing.' }),
    );
    expect(state()).toMatchObject({ ready: false, problem: 'The private Python runtime is missing.' });
    await settle(() => state().run());
    expect(state()).toMatchObject({ busy: true, problem: '' });
  });

  it('starts checking and not ready, with the UI starting progress', () => {
    const { state, fake } = start();
    expect(state()).toMatchObject({
      ready: false,
      checking: true,
      busy: false,
      error: '',
      progress: { stage: 'Preparing setup', percent: 0 },
    });
    expect(fake.count('Status')).toBe(1);
  });

  it.each([true, false])('takes ready=%s from the status', async (ready) => {
    const { state } = await startChecked(ready);
    expect(state()).toMatchObject({ ready, checking: false, error: '' });
  });

  it('shows the host text when the status check fails and stays not ready', async () => {
    const { fake, state } = start();
    await settle(() => fake.reject('Status', 'Could not find your application data folder.'));
    expect(state()).toMatchObject({
      ready: false,
      checking: false,
      error: 'Could not find your application data folder.',
    });
  });

  it('without the host fails the check with its own text and subscribes to nothing', async () => {
    const { state, fake } = start(fakeHost({ app: false, runtime: false }));
    await act(async () => {});
    expect(state()).toMatchObject({
      checking: false,
      ready: false,
      error: 'Open the desktop app to set up local redaction.',
    });
    expect(fake.calls).toEqual([]);
  });

  it('ends the progress subscription and ignores a late answer once gone', async () => {
    const { fake, view, state } = start();
    expect(fake.listenerCount('setup:progress')).toBe(1);
    view.unmount();
    expect(fake.listenerCount('setup:progress')).toBe(0);
    const before = state();
    await settle(() => fake.resolve('Status', { ready: true, dataDirectory: '/d' }));
    expect(state()).toBe(before);
  });
});

describe('progress events', () => {
  it('replace the progress whether or not a run is under way', async () => {
    const { fake, state } = await startChecked(false);
    await settle(() => fake.emit('setup:progress', { stage: 'Checking the installation', percent: 95 }));
    expect(state().progress).toEqual({ stage: 'Checking the installation', percent: 95 });
  });
});

describe('run', () => {
  it('shows the running state from "Preparing setup" and ends ready on success', async () => {
    const { fake, state } = await startChecked(false);
    await settle(() => fake.emit('setup:progress', { stage: 'Old', percent: 40 }));
    await settle(() => state().run());
    expect(state()).toMatchObject({
      busy: true,
      ready: false,
      error: '',
      progress: { stage: 'Preparing setup', percent: 0 },
    });
    await settle(() => fake.emit('setup:progress', { stage: 'Downloading setup tools', percent: 3 }));
    expect(state().progress).toEqual({ stage: 'Downloading setup tools', percent: 3 });
    await settle(() => fake.resolve('Setup'));
    expect(state()).toMatchObject({ busy: false, ready: true, error: '' });
  });

  it.each([
    ['a failure', 'Could not install Python.', { error: 'Could not install Python.', notice: '' }],
    [
      'a cancel, as a notice',
      'Setup cancelled. You can resume it at any time.',
      { error: '', notice: 'Setup cancelled. You can resume it at any time.' },
    ],
  ])('keeps the text of %s and stays not ready', async (_, answer, outcome) => {
    const { fake, state } = await startChecked(false);
    await settle(() => state().run());
    await settle(() => fake.reject('Setup', answer));
    // Still busy while the host says whether the installation it started from is ready.
    expect(state()).toMatchObject({ busy: true, ...outcome });
    await settle(() => fake.resolve('Status', { ready: false, dataDirectory: '/d' }));
    expect(state()).toMatchObject({ busy: false, ready: false, ...outcome });
  });

  it.each([
    ['ready again', { ready: true, dataDirectory: '/d' }, true],
    ['still damaged', { ready: false, dataDirectory: '/d', problem: 'The French pipeline is missing.' }, false],
  ])('after a repair that did not finish, is ready when the host finds the installation %s', async (_, status, ready) => {
    const { fake, state } = await startChecked(true);
    await settle(() => state().run());
    await settle(() => fake.reject('Setup', 'Setup cancelled. You can resume it at any time.'));
    await settle(() => fake.resolve('Status', status));
    expect(state()).toMatchObject({ busy: false, ready, notice: 'Setup cancelled. You can resume it at any time.' });
  });

  it.each(['Could not install Python.', 'Setup cancelled. You can resume it at any time.'])(
    'clears an earlier "%s" when a new run starts',
    async (answer) => {
      const { fake, state } = await startChecked(false);
      await settle(() => state().run());
      await settle(() => fake.reject('Setup', answer));
      await settle(() => fake.resolve('Status', { ready: false, dataDirectory: '/d' }));
      await settle(() => state().run());
      expect(state()).toMatchObject({ busy: true, error: '', notice: '' });
    },
  );

  it('from the ready state (a repair) drops ready at once', async () => {
    const { fake, state } = await startChecked(true);
    await settle(() => state().run());
    expect(state()).toMatchObject({ ready: false, busy: true });
    await settle(() => fake.resolve('Setup'));
    expect(state().ready).toBe(true);
  });

  it('ignores a second click before the first run settles', async () => {
    const { fake, state } = await startChecked(false);
    const firstRun = state().run;
    await settle(() => {
      firstRun();
      firstRun();
    });
    await settle(() => state().run());
    expect(fake.count('Setup')).toBe(1);
    await settle(() => fake.resolve('Setup'));
    await settle(() => state().run());
    expect(fake.count('Setup')).toBe(2);
  });

  it('is refused while the status check is under way', async () => {
    const { fake, state } = start();
    await settle(() => state().run());
    expect(fake.count('Setup')).toBe(0);
    expect(state().busy).toBe(false);
  });

  it('without the host fails with the desktop-app text', async () => {
    const { state } = start(fakeHost({ app: false }));
    await act(async () => {});
    await settle(() => state().run());
    expect(state()).toMatchObject({
      busy: false,
      error: 'Open the desktop app to set up local redaction.',
    });
  });
});

describe('cancel', () => {
  it('asks the host each time and changes nothing on success', async () => {
    const { fake, state } = await startChecked(false);
    await settle(() => state().run());
    const before = state();
    await settle(() => state().cancel());
    await settle(() => state().cancel());
    expect(fake.count('CancelSetup')).toBe(2);
    await settle(() => fake.resolve('CancelSetup'));
    expect(state()).toMatchObject({ busy: before.busy, error: '' });
  });

  it('shows its own text when the host refuses, whatever the host said', async () => {
    const { fake, state } = await startChecked(false);
    await settle(() => state().run());
    await settle(() => state().cancel());
    await settle(() => fake.reject('CancelSetup', 'internal detail'));
    expect(state()).toMatchObject({
      busy: true,
      error: 'Could not cancel setup. Close the app to stop it.',
    });
  });
});
