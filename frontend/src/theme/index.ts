export { theme } from './theme';
export { cssVariablesResolver } from './resolver';
export { tokens } from './tokens';
export { scales } from './scales';
