import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { makeTranslator } from '../src/i18n/translator';
import { downloadedText } from '../src/setup/download-size';
import { SetupPanel, type SetupPanelProps } from '../src/setup/SetupPanel';
import { renderPage } from './render';

const explanation = 'Deza will download about 350 MB, everything it needs to redact documents on your device.';

function props(overrides: Partial<SetupPanelProps> = {}): SetupPanelProps {
  return {
    checking: false,
    busy: false,
    error: '',
    notice: '',
    problem: '',
    progress: { stage: 'Preparing setup', percent: 0 },
    run: vi.fn(),
    cancel: vi.fn(),
    ...overrides,
  };
}

describe('SetupPanel states', () => {
  it.each([
    {
      state: 'not set up',
      given: {},
      button: 'Download and set up',
      progress: false,
      alert: null,
    },
    {
      state: 'failed',
      given: { error: 'Could not install Python. Check your internet connection and retry setup.' },
      button: 'Retry setup',
      progress: false,
      alert: 'Could not install Python. Check your internet connection and retry setup.',
    },
    {
      state: 'cancelled',
      given: { notice: 'Setup cancelled. You can resume it at any time.' },
      button: 'Resume setup',
      progress: false,
      alert: null,
    },
    {
      state: 'running',
      given: { busy: true, progress: { stage: 'Checking the installation', percent: 95 } },
      button: 'Setting up…',
      progress: true,
      alert: null,
    },
    {
      state: 'running after a failed cancel',
      given: { busy: true, error: 'Could not cancel setup. Close the app to stop it.' },
      button: 'Setting up…',
      progress: true,
      alert: 'Could not cancel setup. Close the app to stop it.',
    },
  ])('$state', ({ given, button, progress, alert }) => {
    const p = props(given);
    renderPage(<SetupPanel {...p} />);
    expect(screen.getByText(explanation)).toBeInTheDocument();
    expect(screen.getByText(/Includes English, German, Spanish, French, and Italian\./)).toBeInTheDocument();
    const main = screen.getByRole('button', { name: button });
    expect(main).toHaveAttribute('data-variant', 'primary');
    if (alert) expect(screen.getByRole('alert')).toHaveTextContent(alert);
    else expect(screen.queryByRole('alert')).toBeNull();
    if (p.notice) expect(screen.getByRole('status')).toHaveTextContent(p.notice);
    if (progress) {
      expect(main).toBeDisabled();
      expect(main).toHaveAttribute('aria-busy', 'true');
      const box = screen.getByRole('status');
      expect(box).toHaveAttribute('aria-live', 'polite');
      expect(box).toHaveTextContent(p.progress.stage);
      const bar = screen.getByRole('progressbar', { name: 'Setup progress' });
      expect(bar).toHaveAttribute('aria-valuenow', String(p.progress.percent));
      expect(bar).toHaveAttribute('aria-valuemin', '0');
      expect(bar).toHaveAttribute('aria-valuemax', '100');
      expect(bar).toHaveAttribute('aria-valuetext', `${p.progress.percent}%`);
      expect(screen.getByRole('button', { name: 'Cancel setup' })).toBeEnabled();
    } else {
      expect(main).toBeEnabled();
      expect(screen.queryByRole('progressbar')).toBeNull();
      expect(screen.queryByRole('button', { name: 'Cancel setup' })).toBeNull();
    }
  });

  it('shows the bytes of a download beside its step, outside the live region', () => {
    const progress = {
      stage: 'Downloading English language support',
      percent: 40,
      received: 12_345_678,
      total: 45_800_000,
    };
    renderPage(<SetupPanel {...props({ busy: true, progress })} />);
    const size = screen.getByText('12.3 of 45.8 MB');
    expect(screen.getByRole('status')).toHaveTextContent(/^Downloading English language support$/);
    expect(screen.getByRole('status').parentElement).toContainElement(size);
  });

  it('shows no size for a step that downloads nothing', () => {
    renderPage(<SetupPanel {...props({ busy: true, progress: { stage: 'Checking the installation', percent: 95 } })} />);
    expect(screen.queryByText(/MB$/)).toBeNull();
  });

  it('shows only the checking row while checking', () => {
    renderPage(<SetupPanel {...props({ checking: true })} />);
    expect(screen.getByRole('status')).toHaveTextContent('Checking language support…');
    expect(screen.queryByText(explanation)).toBeNull();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('wires the buttons to run and cancel', async () => {
    const p = props({ busy: false });
    const { rerender } = renderPage(<SetupPanel {...p} />);
    await userEvent.click(screen.getByRole('button', { name: 'Download and set up' }));
    expect(p.run).toHaveBeenCalledTimes(1);
    rerender(<SetupPanel {...p} busy />);
    await userEvent.click(screen.getByRole('button', { name: 'Cancel setup' }));
    expect(p.cancel).toHaveBeenCalledTimes(1);
  });

  it('explains a damaged installation and offers its repair as the main button', async () => {
    const p = props({ problem: 'Language support for German is missing.' });
    renderPage(<SetupPanel {...p} />);
    expect(screen.getByRole('alert')).toHaveTextContent('The installation is damaged');
    expect(screen.getByRole('alert')).toHaveTextContent('Language support for German is missing.');
    expect(screen.queryByText(explanation)).toBeNull();
    const main = screen.getByRole('button', { name: 'Repair the installation' });
    expect(main).toHaveAttribute('data-variant', 'primary');
    await userEvent.click(main);
    expect(p.run).toHaveBeenCalledTimes(1);
  });
});

describe('downloadedText', () => {
  const step = { stage: 'Downloading setup tools', percent: 3 };
  it.each([
    ['no download', {}, ''],
    ['a download of known size', { received: 12_345_678, total: 45_800_000 }, '12.3 of 45.8 MB'],
    ['its first bytes', { received: 16_384, total: 45_800_000 }, '0.0 of 45.8 MB'],
    ['a finished download', { received: 45_800_000, total: 45_800_000 }, '45.8 of 45.8 MB'],
    ['a download of unknown size', { received: 5_000_000 }, '5.0 MB'],
    ['a size announced as zero', { received: 0, total: 0 }, '0.0 MB'],
    ['a total without bytes', { total: 45_800_000 }, ''],
  ])('%s', (_, bytes, text) => {
    expect(downloadedText(makeTranslator('en'), { ...step, ...bytes })).toBe(text);
  });

  it.each([
    ['de', { received: 12_345_678, total: 45_800_000 }, '12,3 von 45,8 MB'],
    ['fr', { received: 12_345_678, total: 45_800_000 }, '12,3 sur 45,8 Mo'],
    ['es', { received: 1_234_567_890 }, '1234,6 MB'],
    ['it', { received: 12_345_678_900 }, '12.345,7 MB'],
  ] as const)('in %s', (language, bytes, text) => {
    expect(downloadedText(makeTranslator(language), { ...step, ...bytes })).toBe(text);
  });
});
