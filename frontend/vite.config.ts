import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

export default defineConfig({
  plugins: [react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // Every font face stays a file of its own, so the web view fetches only the subsets a page uses.
    assetsInlineLimit: 0,
    // The page is one entry with one stylesheet; the shell serves it from memory.
    cssCodeSplit: false,
  },
});
