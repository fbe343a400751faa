// Stylesheet order matters: the theme's scoped classes first, then the toolkit's layered
// rules, then the page's font faces and global rules, which stand outside any layer.
import { cssVariablesResolver, theme } from './theme';
import '@mantine/core/styles.layer.css';
import { MantineProvider } from '@mantine/core';
import { createRoot } from 'react-dom/client';
import { AppScreen } from './AppScreen';
import { connectHost } from './host';
import './styles/page.css';

createRoot(document.getElementById('root')!).render(
  <MantineProvider theme={theme} cssVariablesResolver={cssVariablesResolver} forceColorScheme="light">
    <AppScreen host={connectHost()} />
  </MantineProvider>,
);
