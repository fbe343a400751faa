import { defineConfig } from 'vitest/config';

// Drives the built page in Chromium; run after `vite build`.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['browser-tests/**/*.test.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
