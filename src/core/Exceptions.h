#pragma once
// The errors the shared helpers raise on programming errors (never on bad data, which is logged).
#include <stdexcept>
#include <string>

namespace nookery {

// A bad argument; `paramName` names it.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName(std::move(paramName)) {}
    std::string paramName;
};

// A required argument was missing.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IndexOutOfRangeException : public std::out_of_range {
public:
    explicit IndexOutOfRangeException(
        const std::string& message = "Index was out of range. Must be non-negative and less than the size of the collection.")
        : std::out_of_range(message) {}
};

}  // namespace nookery
