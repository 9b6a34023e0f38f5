// Dimensioning, erasing and measuring arrays.
#include "program/basic_arrays.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "program/memory_locks.h"
#include "program/variables.h"
#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/string_store.h"

namespace program {

namespace {

constexpr int32_t IllegalFunctionCall = 5;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t DuplicateDefinition = 10;
constexpr int32_t ImplicitUpperBound = 10;
// Element storage beyond this many bytes is refused as out of memory rather than asked of
// the system: a mistyped bound should not take the machine's memory.
constexpr int64_t ArrayBytesLimit = int64_t(1) << 31;

size_t element_bytes(ElementKind kind) {
    switch (kind) {
        case ElementKind::Integer:
            return sizeof(int16_t);
        case ElementKind::Long:
            return sizeof(int32_t);
        case ElementKind::Single:
            return sizeof(float);
        case ElementKind::Double:
            return sizeof(double);
        case ElementKind::String:
            return sizeof(values::BasicString*);
    }
    return 0;
}

// Storage for `count` elements with the dimension records already set.
bool allocate_elements(BasicArray* a, int64_t count) {
    const int64_t bytes = count * int64_t(element_bytes(a->kind));
    const int64_t characters = count * a->fixed_length;
    if (bytes + characters > ArrayBytesLimit) {
        runtime::error_raise(OutOfMemory);
        return false;
    }
    void* data = std::calloc(size_t(count), element_bytes(a->kind));
    uint8_t* text = nullptr;
    if (data && a->fixed_length > 0) text = static_cast<uint8_t*>(std::malloc(size_t(characters)));
    if (!data || (a->fixed_length > 0 && !text)) {
        std::free(data);
        runtime::error_raise(OutOfMemory);
        return false;
    }
    if (a->kind == ElementKind::String) {
        auto** strings = static_cast<values::BasicString**>(data);
        if (text) {
            std::memset(text, ' ', size_t(characters));
            for (int64_t i = 0; i < count; ++i)
                strings[i] =
                    values::string_over_buffer(text + i * a->fixed_length, a->fixed_length, 0);
        } else {
            for (int64_t i = 0; i < count; ++i) strings[i] = values::string_new(0, 0);
        }
    }
    a->descriptor.data = data;
    a->characters = text;
    a->descriptor.lock = memory_lock_take();
    a->descriptor.lock->kind = LockKindArray;
    a->descriptor.flags = ArrayAllocated;
    return true;
}

// Sets the dimension records from (lower, upper) pairs; the element count, or -1 with the
// error raised.
int64_t set_dimensions(BasicArray* a, const int32_t* bounds, int32_t dimensions) {
    int64_t count = 1;
    a->dimensions = dimensions;
    for (int32_t k = 0; k < dimensions; ++k) {
        const int64_t lower = bounds[2 * k];
        const int64_t upper = bounds[2 * k + 1];
        if (upper < lower) {
            a->dimensions = 0;
            runtime::error_raise(SubscriptOutOfRange);
            return -1;
        }
        const int64_t n = upper - lower + 1;
        if (n > ArrayBytesLimit / count) {
            a->dimensions = 0;
            runtime::error_raise(OutOfMemory);
            return -1;
        }
        // Column-major: the first index moves fastest, so (2, 0) follows (1, 0).
        dimension_record(a, k) = ArrayDimension{int32_t(lower), int32_t(n), int32_t(count)};
        count *= n;
    }
    return count;
}

bool make(BasicArray* a, const int32_t* bounds, int32_t dimensions) {
    const int64_t count = set_dimensions(a, bounds, dimensions);
    if (count < 0) return false;
    if (!allocate_elements(a, count)) {
        a->dimensions = 0;
        return false;
    }
    return true;
}

int64_t element_count(BasicArray* a) {
    int64_t count = 1;
    for (int32_t k = 0; k < a->dimensions; ++k) count *= dimension_record(a, k).count;
    return count;
}

bool has_dimension(BasicArray* a, int32_t dimension) {
    if (!array_ensure_storage(a)) return false;
    if (dimension >= 1 && dimension <= a->dimensions) return true;
    runtime::error_raise(SubscriptOutOfRange);
    return false;
}

}  // namespace

BasicArray* array_new(ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                      int32_t implicit_dimensions) {
    BasicArray* a = program_new<BasicArray>();
    a->kind = kind;
    a->fixed_length = fixed_length;
    a->implicit_lower = implicit_lower;
    a->implicit_dimensions = implicit_dimensions;
    return a;
}

void array_dim(BasicArray* array, std::initializer_list<int32_t> bounds) {
    if (values::error_is_pending()) return;
    if (array->dimensions != 0) {
        runtime::error_raise(DuplicateDefinition);
        return;
    }
    make(array, bounds.begin(), int32_t(bounds.size() / 2));
}

bool array_ensure_storage(BasicArray* array) {
    if (array->dimensions != 0) return true;
    if (array->implicit_lower < 0 || values::error_is_pending()) {
        runtime::error_raise(SubscriptOutOfRange);
        return false;
    }
    int32_t bounds[2 * ArrayMaxDimensions];
    for (int32_t k = 0; k < array->implicit_dimensions; ++k) {
        bounds[2 * k] = array->implicit_lower;
        bounds[2 * k + 1] = ImplicitUpperBound;
    }
    return make(array, bounds, array->implicit_dimensions);
}

void array_erase(BasicArray* array) {
    if (values::error_is_pending()) return;
    if (array->dimensions == 0) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    if (array->kind == ElementKind::String) {
        auto** strings = static_cast<values::BasicString**>(array->descriptor.data);
        const int64_t count = element_count(array);
        for (int64_t i = 0; i < count; ++i) values::string_free(strings[i]);
    }
    std::free(array->descriptor.data);
    std::free(array->characters);
    memory_lock_release(array->descriptor.lock);
    array->descriptor = ArrayDescriptor{};
    array->characters = nullptr;
    array->dimensions = 0;
}

int32_t array_lower_bound(BasicArray* array, int32_t dimension) {
    if (!has_dimension(array, dimension)) return 0;
    return dimension_record(array, dimension - 1).lower_bound;
}

int32_t array_upper_bound(BasicArray* array, int32_t dimension) {
    if (!has_dimension(array, dimension)) return 0;
    const ArrayDimension& d = dimension_record(array, dimension - 1);
    return d.lower_bound + d.count - 1;
}

template <typename T>
T& element_placeholder() {
    static T placeholder;
    placeholder = T{};
    return placeholder;
}

template <>
values::BasicString*& element_placeholder<values::BasicString*>() {
    static values::BasicString* placeholder;
    placeholder = values::blank_string;
    return placeholder;
}

template int16_t& element_placeholder<int16_t>();
template int32_t& element_placeholder<int32_t>();
template float& element_placeholder<float>();
template double& element_placeholder<double>();

}  // namespace program
