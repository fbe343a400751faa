import type { CSSVariablesResolver } from '@mantine/core';
import { neutral, scales } from './scales';

type Variables = Record<string, string>;

/** Light variants drawn from solid shades rather than from a tint of the filled colour. */
function lightVariants(): Variables {
  const variables: Variables = {};
  for (const name of Object.keys(scales)) {
    variables[`--mantine-color-${name}-light`] = `var(--mantine-color-${name}-1)`;
    variables[`--mantine-color-${name}-light-hover`] = `var(--mantine-color-${name}-2)`;
    variables[`--mantine-color-${name}-light-color`] = `var(--mantine-color-${name}-9)`;
  }
  return variables;
}

export const cssVariablesResolver: CSSVariablesResolver = () => ({
  variables: {
    '--deza-hero-title-size': 'clamp(2.425rem, 5.4vw, 4.25rem)',
    '--deza-section-title-size': 'clamp(1.875rem, 3.3vw, 2.625rem)',
    '--deza-price-size': '2.25rem',
    '--deza-copy-width': '28rem',
  },
  light: {
    ...lightVariants(),
    '--mantine-color-text': neutral[9],
    '--mantine-color-body': neutral[0],
    '--mantine-color-default': neutral[0],
    '--mantine-color-default-hover': 'rgba(0, 0, 0, 0.12)',
    '--mantine-color-default-color': neutral[9],
    '--mantine-color-default-border': neutral[2],
    '--mantine-color-placeholder': neutral[5],
    // Neutral 5 on the page background reaches only 4.1:1 at the small sizes dimmed text uses.
    '--mantine-color-dimmed': neutral[6],
    '--mantine-color-disabled': neutral[1],
    '--mantine-color-disabled-color': neutral[5],
    '--mantine-color-disabled-border': neutral[2],
  },
  dark: {
    '--mantine-color-text': neutral[0],
    '--mantine-color-body': neutral[9],
    '--mantine-color-default': neutral[8],
    '--mantine-color-default-hover': neutral[7],
    '--mantine-color-default-color': neutral[0],
    '--mantine-color-default-border': neutral[6],
    '--mantine-color-placeholder': neutral[4],
    '--mantine-color-dimmed': neutral[3],
    '--mantine-color-disabled': neutral[8],
    '--mantine-color-disabled-color': neutral[4],
    '--mantine-color-disabled-border': neutral[6],
  },
});
