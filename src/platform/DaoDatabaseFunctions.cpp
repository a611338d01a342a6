// The connection's own SQL functions, its limit on value sizes and its watch
// on the progress of statements.
#include <sqlite3.h>

#include "platform/DaoDatabase.h"

namespace mh::dao {

namespace {

// What the engine keeps for one definition and hands to every call; it
// deletes it when the definition is replaced or the connection closes.
struct FunctionDefinition {
  ScalarFunction scalar = nullptr;
  AggregateStep step = nullptr;
  AggregateFinal finish = nullptr;
  void* data = nullptr;
};

// Recovers the FunctionDefinition that defineFunction or defineAggregate handed to
// sqlite3_create_function_v2 as its user data; it stays alive until forgetDefinition deletes it.
FunctionDefinition& definitionOf(sqlite3_context* context) {
  return *static_cast<FunctionDefinition*>(sqlite3_user_data(context));
}

// Wraps the engine's context and arguments in a FunctionCall with the caller's data, so the scalar
// callback never touches the engine's types.
void callScalar(sqlite3_context* context, int count, sqlite3_value** arguments) {
  FunctionDefinition& definition = definitionOf(context);
  FunctionCall call(context, count, arguments, definition.data);
  definition.scalar(call);
}

void callStep(sqlite3_context* context, int count, sqlite3_value** arguments) {
  FunctionDefinition& definition = definitionOf(context);
  FunctionCall call(context, count, arguments, definition.data);
  definition.step(call);
}

// The finishing call of an aggregate gets no arguments, hence a count of 0 and no argument array.
void callFinish(sqlite3_context* context) {
  FunctionDefinition& definition = definitionOf(context);
  FunctionCall call(context, 0, nullptr, definition.data);
  definition.finish(call);
}

// Given to the engine as the definition's destructor, so the heap definition is freed when a name
// and arity are defined again or the connection closes.
void forgetDefinition(void* definition) { delete static_cast<FunctionDefinition*>(definition); }

// For example, deterministic plus programStatementsOnly gives SQLITE_UTF8 | SQLITE_DETERMINISTIC |
// SQLITE_DIRECTONLY; DIRECTONLY keeps the function out of triggers, views and schema.
int flagsOf(FunctionTraits traits) {
  int flags = SQLITE_UTF8;
  if (traits.deterministic) flags |= SQLITE_DETERMINISTIC;
  if (traits.programStatementsOnly) flags |= SQLITE_DIRECTONLY;
  return flags;
}

// A nonzero return from a progress handler interrupts the statement, so keepGoing returning false
// yields 1 and the statement fails with SQLITE_INTERRUPT.
int askKeepGoing(void* keepGoing) { return (*static_cast<std::function<bool()>*>(keepGoing))() ? 0 : 1; }

}  // namespace

bool Database::defineFunction(const char* name, int arguments, FunctionTraits traits, ScalarFunction function,
                              void* data) {
  // A closed connection or an empty callback is turned away before anything is allocated.
  if (!handle_ || !function) return false;
  // The engine deletes the definition itself when it refuses it.
  auto* definition = new FunctionDefinition{function, nullptr, nullptr, data};
  return sqlite3_create_function_v2(handle_, name, arguments, flagsOf(traits), definition, &callScalar, nullptr,
                                    nullptr, &forgetDefinition) == SQLITE_OK;
}

bool Database::defineAggregate(const char* name, int arguments, FunctionTraits traits, AggregateStep step,
                               AggregateFinal finish, void* data) {
  // An aggregate needs both its step and its finish.
  if (!handle_ || !step || !finish) return false;
  auto* definition = new FunctionDefinition{nullptr, step, finish, data};
  return sqlite3_create_function_v2(handle_, name, arguments, flagsOf(traits), definition, nullptr, &callStep,
                                    &callFinish, &forgetDefinition) == SQLITE_OK;
}

void Database::removeFunction(const char* name, int arguments) {
  if (!handle_) return;
  // Null callbacks make the engine drop the function; its result is ignored, so removing an
  // undefined function is silent.
  sqlite3_create_function_v2(handle_, name, arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// sqlite3_limit returns the previous length limit, which the caller can pass back later to restore
// it.
int Database::limitValueSize(int bytes) { return sqlite3_limit(requireOpen(), SQLITE_LIMIT_LENGTH, bytes); }

void Database::watchProgress(int steps, std::function<bool()> keepGoing) {
  if (!handle_) return;
  if (!keepGoing) {
    // The handler is taken off before keepGoing_ is cleared, so the engine never calls an emptied
    // function.
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
    keepGoing_ = nullptr;
    return;
  }
  // The engine keeps the address of keepGoing_ itself, so the function is stored first; a later
  // watch reuses the same address.
  keepGoing_ = std::move(keepGoing);
  sqlite3_progress_handler(handle_, steps, &askKeepGoing, &keepGoing_);
}

}  // namespace mh::dao
