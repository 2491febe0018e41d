#pragma once
// The mark a pool leaves on every object it makes: which pool it belongs back to.
namespace quorvel {

struct PooledObject {
  const void* pool = nullptr;  // the making pool; nullptr on objects made elsewhere
};

}  // namespace quorvel
