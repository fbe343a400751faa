// Marks that module scripts load from the page scheme and the runtime was there first.
document.body.dataset.loaded = typeof window.deza === 'object' ? 'with-runtime' : 'without-runtime';
