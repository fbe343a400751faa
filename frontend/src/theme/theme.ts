import {
  Badge,
  Button,
  Container,
  Modal,
  NavLink,
  Paper,
  Pill,
  createTheme,
  type ButtonProps,
} from '@mantine/core';
import classes from './theme.module.css';
import { accent, error, info, neutral, scales, success, warning, white } from './scales';
import { tokens } from './tokens';

const radius = '2px';
const headingLineHeight = '1.2';

function primaryButtonVars(props: ButtonProps) {
  const root: Record<string, string> = {};
  if (props.variant === 'primary') {
    Object.assign(root, {
      // Accent 6 under the light label reaches only 4.0:1; one shade darker clears 4.5:1.
      '--button-bg': 'var(--mantine-color-accent-7)',
      '--button-hover': 'var(--mantine-color-accent-8)',
      '--button-color': 'var(--mantine-color-neutral-0)',
      '--button-hover-color': 'var(--mantine-color-neutral-0)',
      '--button-bd': '1px solid transparent',
    });
  }
  // A medium button keeps the compact height but reads at body size.
  if (props.size === 'md') {
    Object.assign(root, {
      '--button-height': 'var(--button-height-sm)',
      '--button-fz': 'var(--mantine-font-size-md)',
    });
  }
  return { root };
}

export const theme = createTheme({
  colors: {
    ...scales,
    gray: neutral,
    dark: neutral,
    red: error,
    yellow: warning,
    orange: warning,
    green: success,
    teal: success,
    blue: accent,
    cyan: info,
  },
  primaryColor: 'neutral',
  primaryShade: { light: 7, dark: 7 },
  white,
  black: neutral[9],
  radius: { xs: radius, sm: radius, md: radius, lg: radius, xl: radius },
  defaultRadius: 'sm',
  shadows: { xs: 'none', sm: 'none', md: 'none', lg: 'none', xl: 'none' },
  fontFamily: 'IBM Plex Sans, sans-serif',
  headings: {
    fontFamily: 'IBM Plex Sans, sans-serif',
    fontWeight: '700',
    sizes: {
      h1: { fontSize: '1.75rem', lineHeight: headingLineHeight },
      h2: { fontSize: '1.5rem', lineHeight: headingLineHeight },
      h3: { fontSize: '1.25rem', lineHeight: headingLineHeight },
      h4: { fontSize: '1rem', lineHeight: headingLineHeight },
      h5: { fontSize: '0.875rem', lineHeight: headingLineHeight },
      h6: { fontSize: '0.75rem', lineHeight: '2.2' },
    },
  },
  spacing: {
    section: '2.5rem',
    sectionInset: '1.25rem',
    workflowGap: '10rem',
    workflowPadding: '6rem',
  },
  other: { tokens },
  components: {
    Container: Container.extend({
      defaultProps: { size: 'md', px: { base: 16, sm: 24 } },
    }),
    Button: Button.extend({
      classNames: { root: classes.button },
      vars: (_theme, props) => primaryButtonVars(props),
    }),
    Paper: Paper.extend({ defaultProps: { bg: 'white' } }),
    Badge: Badge.extend({ defaultProps: { radius: 'sm' } }),
    Pill: Pill.extend({ defaultProps: { radius: 'sm' } }),
    Modal: Modal.extend({ classNames: { title: classes.modalTitle } }),
    NavLink: NavLink.extend({
      classNames: { root: classes.navLink },
      vars: () => ({
        root: {
          '--nl-bg': 'var(--mantine-color-default-hover)',
          '--nl-hover': 'var(--mantine-color-default-hover)',
          '--nl-color': 'var(--mantine-color-neutral-9)',
        },
        children: {},
      }),
    }),
  },
});
