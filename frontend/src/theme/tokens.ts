import { error, info, neutral, solar, success, warning, white, type Scale } from './scales';

function statusTokens(scale: Scale) {
  return {
    background: scale[0],
    backgroundStrong: scale[1],
    border: scale[2],
    icon: scale[6],
    text: scale[8],
  };
}

/**
 * Role names on top of the scales. The screens take their colours from the theme and the
 * colour roles; these tokens are carried for anything that wants a role by name.
 */
export const tokens = {
  background: { default: neutral[0], subtle: neutral[1], surface: white },
  text: { default: neutral[7], secondary: neutral[6], muted: neutral[5], heading: neutral[9] },
  border: { subtle: neutral[2], default: neutral[3], strong: neutral[4] },
  brand: { subtle: solar[1], default: solar[5], hover: solar[6], active: solar[7] },
  status: {
    error: statusTokens(error),
    warning: statusTokens(warning),
    success: statusTokens(success),
    info: statusTokens(info),
  },
} as const;
