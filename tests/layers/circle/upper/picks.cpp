/*
 * Picks second for a nonzero number and first for zero.
 */
namespace {

void first() {}
void second() {}

}  // namespace

using Pick = void (*)();

Pick pick(int which) { return which ? second : first; }
