// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

interface ITestToken {
    function transfer(address to, uint256 amount) external returns (bool);
}

// The least rewards distributor the wallet's claim calls: pays a voucher signed by the backend's
// key once, before it expires, on this chain and contract only.
contract TestRewardsDistributor {
    ITestToken public immutable token;
    address public immutable signer;
    mapping(address => mapping(uint256 => bool)) public usedNonce;
    mapping(address => uint256) public totalClaimed;

    constructor(ITestToken token_, address signer_) {
        token = token_;
        signer = signer_;
    }

    function claim(address wallet, uint256 amount, uint256 nonce, string calldata rewardType, uint256 expiresAt,
                   bytes calldata signature) external {
        require(block.timestamp <= expiresAt, "claim expired");
        require(!usedNonce[wallet][nonce], "nonce already used");
        require(signature.length == 65, "invalid signature");
        bytes32 inner = keccak256(abi.encode(wallet, amount, nonce, keccak256(bytes(rewardType)), expiresAt,
                                             block.chainid, address(this)));
        bytes32 digest = keccak256(abi.encodePacked("\x19Ethereum Signed Message:\n32", inner));
        bytes32 r = bytes32(signature[0:32]);
        bytes32 s = bytes32(signature[32:64]);
        uint8 v = uint8(signature[64]);
        require(ecrecover(digest, v, r, s) == signer, "invalid signature");
        usedNonce[wallet][nonce] = true;
        totalClaimed[wallet] += amount;
        require(token.transfer(wallet, amount), "transfer failed");
    }
}
