// Independent answers for the wallet's differential test: reads the cases file named on the
// command line (a JSON array) and prints one JSON line per case with what ethers makes of it.
'use strict';
const fs = require('fs');
const { Wallet, Transaction, Interface } = require('ethers');

const token = new Interface(['function transfer(address to, uint256 amount) returns (bool)']);
const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
for (const c of cases) {
  const wallet = new Wallet(c.key);
  const data = token.encodeFunctionData('transfer', [c.to, BigInt(c.amount)]);
  const tx = Transaction.from({
    type: 0, chainId: BigInt(c.chainId), nonce: Number(c.nonce), gasPrice: BigInt(c.gasPrice),
    gasLimit: BigInt(c.gasLimit), to: c.token, value: 0n, data,
  });
  tx.signature = wallet.signingKey.sign(tx.unsignedHash);
  const ours = Transaction.from(c.ourRaw);
  console.log(JSON.stringify({
    address: wallet.address, data, raw: tx.serialized,
    parsedFrom: ours.from, parsedChainId: ours.chainId.toString(), parsedNonce: String(ours.nonce),
    parsedTo: ours.to, parsedData: ours.data,
  }));
}
