import { MantineProvider } from '@mantine/core';
import { render } from '@testing-library/react';
import type { ReactElement, ReactNode } from 'react';
import { cssVariablesResolver, theme } from '../src/theme';

function Themed({ children }: { children: ReactNode }) {
  return (
    <MantineProvider theme={theme} cssVariablesResolver={cssVariablesResolver} forceColorScheme="light">
      {children}
    </MantineProvider>
  );
}

/** Renders inside the page's theme provider; `rerender` keeps the provider. */
export function renderPage(ui: ReactElement) {
  return render(ui, { wrapper: Themed });
}
