import { useEffect, useState } from 'react';

/**
 * `flag`, but turned on only once it has stayed on for `delay` ms, so that a state which is
 * usually over at once never flashes on screen; it turns off at once.
 */
export function useDelayedFlag(flag: boolean, delay: number): boolean {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!flag) {
      setShown(false);
      return;
    }
    const timer = setTimeout(() => setShown(true), delay);
    return () => clearTimeout(timer);
  }, [flag, delay]);
  return flag && shown;
}
