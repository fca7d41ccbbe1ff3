// Opens a wallet backup file with Node's own crypto, as an independent reader of the format:
// node open_backup.js FILE, the password on standard input; prints the payload JSON.
'use strict';
const crypto = require('crypto');
const fs = require('fs');

const file = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const password = fs.readFileSync(0, 'utf8');
if (file.format !== 'brelm-wallet-backup' || file.version !== 2 || file.kdf !== 'pbkdf2-sha256' || file.cipher !== 'aes-256-gcm') {
  throw new Error('not a version 2 backup');
}
const key = crypto.pbkdf2Sync(Buffer.from(password, 'utf8'), Buffer.from(file.salt, 'base64'), file.iterations, 32, 'sha256');
const sealed = Buffer.from(file.data, 'base64');
const decipher = crypto.createDecipheriv('aes-256-gcm', key, sealed.subarray(0, 12));
decipher.setAuthTag(sealed.subarray(sealed.length - 16));
const plain = Buffer.concat([decipher.update(sealed.subarray(12, sealed.length - 16)), decipher.final()]);
console.log(JSON.stringify({ iterations: file.iterations, payload: JSON.parse(plain.toString('utf8')) }));
