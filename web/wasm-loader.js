// Compiles the page's WebAssembly from the block that web/pack-wasm.py leaves before the
// script (base64 of zlib's deflate), decompressing while it compiles. A browser that cannot
// gets the page's own message of a game that could not start (Module.onAbort).
Module.instantiateWasm = (imports, receiveInstance) => {
  Promise.resolve()
    .then(() => {
      const block = document.getElementById('dungeon-wasm');
      const packed = Uint8Array.from(atob(block.textContent), c => c.charCodeAt(0));
      block.remove();
      const wasm = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
      return WebAssembly.instantiateStreaming(
        new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    })
    .then(result => receiveInstance(result.instance, result.module), what => abort(what));
  // The exports come with receiveInstance.
  return {};
};
