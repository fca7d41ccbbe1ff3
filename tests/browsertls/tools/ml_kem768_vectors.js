// Prints ML-KEM-768 vectors from @noble/post-quantum, one JSON object per line, for the
// seeds given as hex arguments: each is d || z (64 bytes) || m (32 bytes).
'use strict';
const { ml_kem768 } = require('@noble/post-quantum/ml-kem');

const hex = (b) => Buffer.from(b).toString('hex');
for (const arg of process.argv.slice(2)) {
  const bytes = Buffer.from(arg, 'hex');
  if (bytes.length !== 96) throw new Error('a seed is 96 bytes, not ' + bytes.length);
  const { publicKey, secretKey } = ml_kem768.keygen(bytes.subarray(0, 64));
  const { cipherText, sharedSecret } = ml_kem768.encapsulate(publicKey, bytes.subarray(64));
  const bad = Uint8Array.from(cipherText);
  bad[0] ^= 1;
  console.log(JSON.stringify({
    ek: hex(publicKey), dk: hex(secretKey), ct: hex(cipherText), ss: hex(sharedSecret),
    rejected: hex(ml_kem768.decapsulate(bad, secretKey)),
  }));
}
