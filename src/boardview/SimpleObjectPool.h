#pragma once
// Reusable views: a template that new objects are made from and a stack of inactive
// ones. The pool grows only when its stack is empty.
//
// T is a view that owns the node it shows: `Node& node()`, `const std::string& name()`,
// `void AttachTo(Node& parent)`, `void DetachFromParent()` and a `PooledObject
// pooledObject` member. Objects travel as unique_ptr: the pool owns the inactive ones,
// whoever took one owns it until it is returned.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boardview/PooledObject.h"
#include "platform/base/Log.h"
#include "platform/Node.h"

namespace quorvel {

template <class T>
class SimpleObjectPool {
 public:
  using Template = std::function<std::unique_ptr<T>()>;

  // Inactive objects wait under poolNode, which must outlive the pool.
  SimpleObjectPool(Node& poolNode, Template makeObject) : node_(poolNode), template_(std::move(makeObject)) {}
  SimpleObjectPool(const SimpleObjectPool&) = delete;
  SimpleObjectPool& operator=(const SimpleObjectPool&) = delete;

  // The top inactive object, or a new one; out of any parent and shown. Null (with a
  // log line) only when a new one cannot be made.
  std::unique_ptr<T> GetObject() {
    std::unique_ptr<T> object;
    if (!inactive_.empty()) {
      object = std::move(inactive_.back());
      inactive_.pop_back();
    } else {
      object = Make();
      if (!object) return nullptr;
    }
    object->DetachFromParent();
    object->node().SetActive(true);
    return object;
  }

  // Back on the stack, hidden under the pool's node (which stops its tasks). An object
  // this pool did not make is destroyed instead.
  void ReturnObject(std::unique_ptr<T> toReturn) {
    if (!toReturn) return;
    if (toReturn->pooledObject.pool != this) {
      Log("[SimpleObjectPool][ReturnObject] " + toReturn->name() +
          " was returned to a pool it wasn't spawned from! Destroying.");
      return;  // toReturn dies here
    }
    Node& n = toReturn->node();
    n.SetActive(false);
    // Hiding stops tasks only while the node was visible; a hidden ancestor must not
    // leave one running.
    n.StopAllTasks();
    toReturn->AttachTo(node_);
    inactive_.push_back(std::move(toReturn));
  }

  // Destroys every inactive object (their nodes too).
  void Clear() { inactive_.clear(); }

  Node& node() const { return node_; }
  size_t inactiveCount() const { return inactive_.size(); }
  // Objects made so far.
  size_t madeCount() const { return made_; }

 private:
  std::unique_ptr<T> Make() {
    try {
      std::unique_ptr<T> object = template_();
      if (!object) {
        Log("[SimpleObjectPool][GetObject] The template made no object");
        return nullptr;
      }
      object->pooledObject.pool = this;
      ++made_;
      return object;
    } catch (const std::exception& e) {
      Log(std::string("[SimpleObjectPool][GetObject] Exception occurred: ") + e.what());
      return nullptr;
    }
  }

  Node& node_;
  Template template_;
  std::vector<std::unique_ptr<T>> inactive_;
  size_t made_ = 0;
};

}  // namespace quorvel
