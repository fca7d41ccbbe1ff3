#!/usr/bin/env node
// submit_claim.js RPC_URL DISTRIBUTOR TOKEN: submits the voucher on stdin (the "voucher" of a
// claim-gasless answer) to the rewards distributor from the wallet whose key is DEMO_WALLET_KEY,
// as the client does, and prints the wallet's token balance afterwards (in units of 10^-18).
"use strict";
const { ethers } = require("ethers");

async function main() {
  const [url, distributorAddress, tokenAddress] = process.argv.slice(2);
  const voucher = JSON.parse(require("fs").readFileSync(0, "utf8"));
  const provider = new ethers.JsonRpcProvider(url, undefined, { staticNetwork: true });
  const wallet = new ethers.Wallet(process.env.DEMO_WALLET_KEY, provider);
  const distributor = new ethers.Contract(distributorAddress,
    ["function claim(address, uint256, uint256, string, uint256, bytes)"], wallet);
  const token = new ethers.Contract(tokenAddress, ["function balanceOf(address) view returns (uint256)"], provider);
  const sent = await distributor.claim(voucher.wallet, voucher.amount, voucher.nonce, voucher.reward_type,
                                       voucher.expires_at, voucher.signature, { gasLimit: 200000 });
  if ((await sent.wait()).status !== 1) throw new Error("the claim was reverted");
  console.log((await token.balanceOf(wallet.address)).toString());
}

main().catch((error) => {
  console.error(`submit_claim: ${error.shortMessage || error.message}`);
  process.exit(1);
});
