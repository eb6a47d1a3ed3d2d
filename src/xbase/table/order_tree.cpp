/*
 * Keeps the entries of an order in a counted B-tree and answers positions, ranks and seeks from
 * it. Searches go through KeyTree::partition, which turns a yes/no test on entries into a rank;
 * KeyTree::at turns a rank back into an entry, and TreeOrder builds its navigation from these two
 * steps. Inserting splits full nodes on the way down, while erasing only removes nodes that became
 * empty. The tree holds a reference to its order and takes the comparison from there, so both
 * share one storage order, descending keys included.
 */
#include "table/order_tree.hpp"

#include <cstring>

namespace xb::table {
namespace {
constexpr std::size_t kLeafCapacity = 128;
constexpr std::size_t kInnerCapacity = 64;
// Filled to 112 of 128, a loaded leaf takes 16 more entries before it is full and has to split.
constexpr std::size_t kLoadFill = 112;  // bulk loads leave room for inserts
}  // namespace

// A leaf holds entries; an inner node holds children, their entry counts, and for each child
// its separator (a copy of its first entry when it was made; entries only come later at or
// after it, so it stays a valid lower bound while entries come and go).
struct KeyTree::Node {
  bool leaf = true;
  // Keys lie end to end without separators, so entry i starts at i * key size, and this vector
  // must change in step with recnos.
  std::vector<char> keys;  // leaf: one key per entry; inner: one separator per child
  // In an inner node these belong to the separators, one per child, so that equal keys spread over
  // several children are still told apart by record number.
  std::vector<std::uint32_t> recnos;
  std::vector<std::unique_ptr<Node>> children;
  // counts[i] must equal children[i]->total(); ranks are summed from these numbers without
  // visiting the children.
  std::vector<std::uint64_t> counts;

  std::size_t entries() const noexcept { return recnos.size(); }
  std::string_view key(std::size_t i, std::size_t size) const noexcept {
    return {keys.data() + i * size, size};
  }
  std::uint64_t total() const noexcept {
    if (leaf) return recnos.size();
    std::uint64_t t = 0;
    for (std::uint64_t c : counts) t += c;
    return t;
  }
};

KeyTree::KeyTree(std::size_t key_size, const Order& order)
    : key_size_(key_size), order_(order), root_(std::make_unique<Node>()) {}

// Defined here because destroying the root needs the complete Node type.
KeyTree::~KeyTree() = default;

std::uint64_t KeyTree::size() const noexcept { return root_->total(); }

// An empty tree is one empty leaf, never a null root, so the searches need no special case.
void KeyTree::clear() { root_ = std::make_unique<Node>(); }

// Builds the tree bottom-up without comparing anything, so the batch must already be in this
// order's storage order and have the same key size. 300 entries give leaves of 112, 112 and 76
// under one inner root.
void KeyTree::assign(const KeyBatch& sorted) {
  clear();
  const std::size_t n = sorted.size();
  if (n == 0) return;
  std::vector<std::unique_ptr<Node>> level;
  for (std::size_t i = 0; i < n; i += kLoadFill) {
    auto leaf = std::make_unique<Node>();
    const std::size_t end = std::min(n, i + kLoadFill);
    leaf->keys.reserve((end - i) * key_size_);
    for (std::size_t j = i; j < end; ++j) {
      const std::string_view k = sorted.key(j);
      leaf->keys.insert(leaf->keys.end(), k.begin(), k.end());
      leaf->recnos.push_back(sorted.recno(j));
    }
    level.push_back(std::move(leaf));
  }
  while (level.size() > 1) {
    std::vector<std::unique_ptr<Node>> up;
    const std::size_t fill = kInnerCapacity * 7 / 8;
    for (std::size_t i = 0; i < level.size(); i += fill) {
      auto inner = std::make_unique<Node>();
      inner->leaf = false;
      for (std::size_t j = i; j < std::min(level.size(), i + fill); ++j) {
        Node& child = *level[j];
        // The separator is the child's first entry, found down its leftmost path.
        const Node* first = &child;
        while (!first->leaf) first = first->children.front().get();
        inner->keys.insert(inner->keys.end(), first->keys.begin(),
                           first->keys.begin() + static_cast<std::ptrdiff_t>(key_size_));
        inner->recnos.push_back(first->recnos.front());
        inner->counts.push_back(child.total());
        inner->children.push_back(std::move(level[j]));
      }
      up.push_back(std::move(inner));
    }
    level.swap(up);
  }
  root_ = std::move(level.front());
}

// `before` must hold for a leading run of the storage order and for nothing after it, or the
// binary searches go astray. The result is the length of that run, hence size() when it holds for
// every entry.
std::uint64_t KeyTree::partition(const Before& before) const {
  // Descends to the first entry that is not `before`, adding up the counts of the children
  // passed on the way.
  std::uint64_t rank = 0;
  const Node* node = root_.get();
  while (!node->leaf) {
    // The search starts at child 1: child 0 takes whatever lies before the second separator, and
    // its own separator may even be above its smallest entry.
    std::size_t lo = 1, hi = node->entries();
    while (lo < hi) {  // the last child (from 1) whose separator is still `before`
      const std::size_t mid = (lo + hi) / 2;
      if (before(node->key(mid, key_size_), node->recnos[mid]))
        lo = mid + 1;
      else
        hi = mid;
    }
    const std::size_t child = lo - 1;
    // With counts 112, 112 and 76, descending into child 2 adds 224; stopping at position 5 of
    // that leaf then yields rank 229.
    for (std::size_t i = 0; i < child; ++i) rank += node->counts[i];
    node = node->children[child].get();
  }
  std::size_t lo = 0, hi = node->entries();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (before(node->key(mid, key_size_), node->recnos[mid]))
      lo = mid + 1;
    else
      hi = mid;
  }
  return rank + lo;
}

// Counts the entries strictly before (key, recno). The entry need not exist; the result is then
// the rank it would take.
std::uint64_t KeyTree::rank_of(std::string_view key, std::uint32_t recno) const {
  const KeyEntry target{std::string(key), recno};
  return partition([&](std::string_view k, std::uint32_t r) {
    const int c = order_.compare()(k, target.key);
    return c < 0 || (c == 0 && r < recno);
  });
}

// For the keys AA, AB1, AB2, AC and the short key AB this gives 1 and upper_bound_key gives 3, so
// the two ranks enclose the entries that match.
std::uint64_t KeyTree::lower_bound_key(std::string_view key) const {
  return partition([&](std::string_view k, std::uint32_t) { return order_.compare()(k, key) < 0; });
}

std::uint64_t KeyTree::upper_bound_key(std::string_view key) const {
  return partition(
      [&](std::string_view k, std::uint32_t) { return order_.compare()(k, key) <= 0; });
}

bool KeyTree::has_key(std::string_view key) const {
  const std::uint64_t r = lower_bound_key(key);
  // The range test must come first: the bound equals size() when all keys are lower, and at() does
  // not check its rank.
  return r < size() && order_.compare()(at(r).key, key) == 0;
}

std::vector<std::uint32_t> KeyTree::recnos() const {
  std::vector<std::uint32_t> out;
  out.reserve(size());
  std::vector<const Node*> stack{root_.get()};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->leaf) {
      out.insert(out.end(), n->recnos.begin(), n->recnos.end());
      continue;
    }
    // Pushed from right to left, so that the leftmost child is popped first and the leaves come
    // out in storage order.
    for (std::size_t i = n->children.size(); i-- > 0;) stack.push_back(n->children[i].get());
  }
  return out;
}

// Requires rank < size(); TreeOrder::entry_at makes that check.
KeyEntry KeyTree::at(std::uint64_t rank) const {
  const Node* node = root_.get();
  while (!node->leaf) {
    // Each child passed takes its count off the rank: 229 with counts 112, 112 and 76 becomes 5
    // within child 2. The last child is taken without a test.
    std::size_t i = 0;
    while (i + 1 < node->counts.size() && rank >= node->counts[i]) rank -= node->counts[i++];
    node = node->children[i].get();
  }
  return {std::string(node->key(static_cast<std::size_t>(rank), key_size_)),
          node->recnos[static_cast<std::size_t>(rank)]};
}

// Moves the upper half of child i into a new sibling at i + 1. The parent's total stays the same,
// and it gains one separator, for which the caller has made room.
void KeyTree::split_child(Node& parent, std::size_t i) {
  Node& full = *parent.children[i];
  auto right = std::make_unique<Node>();
  right->leaf = full.leaf;
  // Taken before the vectors shrink, because entries() reads recnos. For an inner node the same
  // index cuts separators, children and counts alike.
  const std::size_t half = full.entries() / 2;
  right->keys.assign(full.keys.begin() + static_cast<std::ptrdiff_t>(half * key_size_),
                     full.keys.end());
  right->recnos.assign(full.recnos.begin() + static_cast<std::ptrdiff_t>(half), full.recnos.end());
  full.keys.resize(half * key_size_);
  full.recnos.resize(half);
  if (!full.leaf) {
    for (std::size_t j = half; j < full.children.size(); ++j) {
      right->children.push_back(std::move(full.children[j]));
      right->counts.push_back(full.counts[j]);
    }
    full.children.resize(half);
    full.counts.resize(half);
  }
  const std::uint64_t moved = right->total();
  parent.counts[i] -= moved;
  const auto at = static_cast<std::ptrdiff_t>(i + 1);
  // The new separator is the right half's first key: its first entry in a leaf, its first child's
  // separator in an inner node. Either one is a lower bound for all that moved.
  parent.keys.insert(parent.keys.begin() + at * static_cast<std::ptrdiff_t>(key_size_),
                     right->keys.begin(),
                     right->keys.begin() + static_cast<std::ptrdiff_t>(key_size_));
  parent.recnos.insert(parent.recnos.begin() + at, right->recnos.front());
  parent.counts.insert(parent.counts.begin() + at, moved);
  parent.children.insert(parent.children.begin() + at, std::move(right));
}

// Adds the entry without looking for an equal one; keeping keys unique is left to
// TreeOrder::insert. The key is cut or blank-padded, because a stored key of another length would
// shift all those after it.
void KeyTree::insert(std::string_view key, std::uint32_t recno) {
  std::string k(key.substr(0, key_size_));
  k.resize(key_size_, ' ');
  auto after = [&](const Node& n, std::size_t i) {  // entry i of n sorts after (key, recno)
    const int c = order_.compare()(n.key(i, key_size_), k);
    return c > 0 || (c == 0 && n.recnos[i] > recno);
  };
  // A full root is split before the descent starts, under a new inner root. This is the one place
  // where inserting makes the tree higher, and it keeps all leaves at the same depth.
  if (root_->entries() >= (root_->leaf ? kLeafCapacity : kInnerCapacity)) {
    auto top = std::make_unique<Node>();
    top->leaf = false;
    const Node* first = root_.get();
    while (!first->leaf) first = first->children.front().get();
    top->keys.assign(first->keys.begin(),
                     first->keys.begin() + static_cast<std::ptrdiff_t>(key_size_));
    top->recnos.push_back(first->recnos.empty() ? 0 : first->recnos.front());
    // The total has to be read before the old root is moved away in the next step.
    top->counts.push_back(root_->total());
    top->children.push_back(std::move(root_));
    root_ = std::move(top);
    split_child(*root_, 0);
  }
  Node* node = root_.get();
  while (!node->leaf) {
    // Stops at child 0 without testing its separator, so an entry lower than all others still
    // finds a place.
    std::size_t i = node->entries();
    while (i > 1 && after(*node, i - 1)) --i;  // the last child whose separator is not after
    std::size_t child = i - 1;
    Node& c = *node->children[child];
    // Splitting a full child before entering it means its parent always has room for the new
    // separator, and the descent never has to turn back.
    if (c.entries() >= (c.leaf ? kLeafCapacity : kInnerCapacity)) {
      split_child(*node, child);
      // After the split the entry may belong to the right half; the new separator decides.
      if (!after(*node, child + 1)) ++child;
    }
    // Counted on the way down, since nothing below can refuse the entry, and after the split, so
    // that the half which receives it is the one raised.
    ++node->counts[child];
    node = node->children[child].get();
  }
  std::size_t pos = node->entries();
  {
    std::size_t lo = 0, hi = node->entries();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (after(*node, mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    pos = lo;
  }
  node->keys.insert(node->keys.begin() + static_cast<std::ptrdiff_t>(pos * key_size_), k.begin(),
                    k.end());
  node->recnos.insert(node->recnos.begin() + static_cast<std::ptrdiff_t>(pos), recno);
}

// Answers false and leaves the tree untouched when the exact pair of key and record number is not
// there.
bool KeyTree::erase(std::string_view key, std::uint32_t recno) {
  const std::string k(key.substr(0, key_size_));
  // Remembers each inner node with the child taken. Counts are lowered only once the entry is
  // found, so a miss has nothing to undo.
  std::vector<std::pair<Node*, std::size_t>> path;
  Node* node = root_.get();
  while (!node->leaf) {
    std::size_t lo = 1, hi = node->entries();
    while (lo < hi) {  // the last child whose separator is not after the entry
      const std::size_t mid = (lo + hi) / 2;
      const int c = order_.compare()(node->key(mid, key_size_), k);
      if (c < 0 || (c == 0 && node->recnos[mid] <= recno))
        lo = mid + 1;
      else
        hi = mid;
    }
    path.emplace_back(node, lo - 1);
    node = node->children[lo - 1].get();
  }
  std::size_t pos = node->entries();
  for (std::size_t lo = 0, hi = node->entries(); lo < hi;) {
    const std::size_t mid = (lo + hi) / 2;
    const int c = order_.compare()(node->key(mid, key_size_), k);
    if (c < 0 || (c == 0 && node->recnos[mid] < recno)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
    pos = lo;
  }
  // The search gives the first entry not before the wanted one, which may be a neighbour or the
  // leaf's end, so both key and record number are checked.
  if (pos >= node->entries() || node->recnos[pos] != recno ||
      order_.compare()(node->key(pos, key_size_), k) != 0)
    return false;
  node->keys.erase(node->keys.begin() + static_cast<std::ptrdiff_t>(pos * key_size_),
                   node->keys.begin() + static_cast<std::ptrdiff_t>((pos + 1) * key_size_));
  node->recnos.erase(node->recnos.begin() + static_cast<std::ptrdiff_t>(pos));
  for (auto& [n, i] : path) --n->counts[i];
  // An emptied node leaves its parent, up the path; nothing else is rebalanced, since the
  // height never grows by erasing.
  for (std::size_t level = path.size(); level-- > 0;) {
    auto [parent, i] = path[level];
    Node& child = *parent->children[i];
    // The first node that still holds something ends the climb, as its ancestors then keep a child
    // too.
    if ((child.leaf ? child.entries() : child.children.size()) != 0) break;
    parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(i));
    parent->counts.erase(parent->counts.begin() + static_cast<std::ptrdiff_t>(i));
    parent->recnos.erase(parent->recnos.begin() + static_cast<std::ptrdiff_t>(i));
    parent->keys.erase(parent->keys.begin() + static_cast<std::ptrdiff_t>(i * key_size_),
                       parent->keys.begin() + static_cast<std::ptrdiff_t>((i + 1) * key_size_));
  }
  while (!root_->leaf && root_->children.size() == 1) root_ = std::move(root_->children.front());
  if (!root_->leaf && root_->children.empty()) root_ = std::make_unique<Node>();
  return true;
}

// The parameter hides the accessor and has been moved from, so the key size comes from the base
// through this->spec(). The base is complete by then, so the tree may take a reference to it.
TreeOrder::TreeOrder(OrderSpec spec)
    : Order(std::move(spec)), tree_(this->spec().format.size, *this) {}

std::optional<KeyEntry> TreeOrder::entry_at(std::uint64_t rank) const {
  if (rank >= tree_.size()) return std::nullopt;
  return tree_.at(rank);
}

std::optional<KeyEntry> TreeOrder::first() { return entry_at(0); }

std::optional<KeyEntry> TreeOrder::last() {
  const std::uint64_t n = tree_.size();
  // On an empty order n - 1 would wrap to a huge rank, hence the test.
  return n ? entry_at(n - 1) : std::nullopt;
}

// The rank is stepped over only if the position itself is stored there. With records 3, 7 and 9
// under one key, next of 7 has rank 1 and gives 9; next of an absent 5 also has rank 1 but gives
// 7.
std::optional<KeyEntry> TreeOrder::next(const KeyEntry& from) {
  const std::uint64_t r = tree_.rank_of(from.key, from.recno);
  const bool here = r < tree_.size() &&
                    tree_.at(r) == KeyEntry{from.key.substr(0, spec().format.size), from.recno};
  return entry_at(here ? r + 1 : r);
}

// Needs no such test: the entry just below the rank comes before the position whether or not that
// is stored.
std::optional<KeyEntry> TreeOrder::prev(const KeyEntry& from) {
  const std::uint64_t r = tree_.rank_of(from.key, from.recno);
  return r ? entry_at(r - 1) : std::nullopt;
}

// The entry found need not match: seeking AB among AA and AC gives AC, so a caller that wants a
// match compares the key.
std::optional<KeyEntry> TreeOrder::seek_first(std::string_view key) {
  return entry_at(tree_.lower_bound_key(key));
}

std::optional<KeyEntry> TreeOrder::seek_last(std::string_view key) {
  const std::uint64_t r = tree_.upper_bound_key(key);
  return r ? entry_at(r - 1) : std::nullopt;
}

std::uint64_t TreeOrder::rank(const KeyEntry& at) { return tree_.rank_of(at.key, at.recno); }

std::optional<KeyEntry> TreeOrder::at(std::uint64_t rank) { return entry_at(rank); }

bool TreeOrder::contains(const KeyEntry& e) {
  const std::uint64_t r = tree_.rank_of(e.key, e.recno);
  // Ranking goes by the order's comparison, but this equality also demands the same key bytes and
  // length.
  return r < tree_.size() && tree_.at(r) == e;
}

bool TreeOrder::insert(const KeyEntry& e) {
  // A refused duplicate still answers true, because false is reserved for a failed write.
  if (spec().unique && tree_.has_key(e.key)) return true;
  tree_.insert(e.key, e.recno);
  return true;
}

bool TreeOrder::erase(const KeyEntry& e) {
  // Whether the entry was found is ignored: in a unique order a record whose key was refused has
  // none, and that is no failure.
  tree_.erase(e.key, e.recno);
  return true;
}

}  // namespace xb::table
