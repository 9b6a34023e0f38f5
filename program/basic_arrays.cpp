// Dimensioning, erasing and measuring arrays.
#include "program/basic_arrays.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <utility>

#include "program/memory_locks.h"
#include "program/variables.h"
#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/store.h"
#include "values/string_store.h"

namespace program {

namespace {

// Run-time error codes passed to runtime::error_raise.
constexpr int32_t IllegalFunctionCall = 5;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t DuplicateDefinition = 10;
// Not an error code: the upper bound each dimension gets when an array is made on first use,
// unrelated to DuplicateDefinition despite the equal value.
constexpr int32_t ImplicitUpperBound = 10;
// Element storage beyond this many bytes is refused as out of memory rather than asked of
// the system: a mistyped bound should not take the machine's memory.
constexpr int64_t ArrayBytesLimit = int64_t(1) << 31;

// Bytes of one element in descriptor.data: a string element is a pointer to its descriptor, a
// record is its layout's struct_bytes. Fixed-length characters are counted apart by
// element_characters.
size_t element_bytes(const BasicArray* a) {
    switch (a->kind) {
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
        case ElementKind::Record:
            return size_t(a->record->struct_bytes);
    }
    return 0;
}

// The characters each element keeps beside its descriptor or record.
int64_t element_characters(const BasicArray* a) {
    return a->kind == ElementKind::Record ? a->record->characters : a->fixed_length;
}

// Storage for `count` elements with the dimension records already set.
bool allocate_elements(BasicArray* a, int64_t count) {
    // Pointer or record bytes and characters are checked together against the limit. Example:
    // 300,000,000 DOUBLE elements need 2,400,000,000 bytes, above 2^31, so error 7 is raised
    // before anything is allocated.
    const int64_t bytes = count * int64_t(element_bytes(a));
    const int64_t per_element = element_characters(a);
    const int64_t characters = count * per_element;
    if (bytes + characters > ArrayBytesLimit) {
        runtime::error_raise(OutOfMemory);
        return false;
    }
    // calloc zeroes the block, so numeric elements start at 0 with no further step.
    void* data = std::calloc(size_t(count), element_bytes(a));
    uint8_t* text = nullptr;
    // The characters block is not zeroed; the string and record set-up below fills it.
    if (data && per_element > 0) text = static_cast<uint8_t*>(std::malloc(size_t(characters)));
    // On either failure only the element block is freed and the descriptor is left untouched, so
    // the array stays without storage.
    if (!data || (per_element > 0 && !text)) {
        std::free(data);
        runtime::error_raise(OutOfMemory);
        return false;
    }
    if (a->kind == ElementKind::String) {
        auto** strings = static_cast<values::BasicString**>(data);
        if (text) {
            // Fixed-length strings start as blanks, each descriptor pointing into its own
            // fixed_length slice of the shared block.
            std::memset(text, ' ', size_t(characters));
            for (int64_t i = 0; i < count; ++i)
                strings[i] =
                    values::string_over_buffer(text + i * a->fixed_length, a->fixed_length, 0);
        } else {
            // Each variable-length element gets its own string, which release_elements frees
            // later.
            for (int64_t i = 0; i < count; ++i) strings[i] = values::string_new(0, 0);
        }
    }
    if (a->kind == ElementKind::Record) {
        auto* records = static_cast<uint8_t*>(data);
        // With per_element 0, text is null and each record's character offset stays 0.
        for (int64_t i = 0; i < count; ++i)
            values::record_start_over(*a->record, records + i * a->record->struct_bytes,
                                      text + i * per_element);
    }
    // The descriptor takes the blocks only after every step above has succeeded. The lock taken
    // here is released by array_free.
    a->descriptor.data = data;
    a->characters = text;
    a->descriptor.lock = memory_lock_take();
    a->descriptor.lock->kind = LockKindArray;
    a->descriptor.flags = ArrayAllocated | (a->array_class == StaticArray ? ArrayStatic : 0);
    return true;
}

// Sets the dimension records from (lower, upper) pairs; the element count, or -1 with the
// error raised.
int64_t set_dimensions(BasicArray* a, const int32_t* bounds, int32_t dimensions) {
    int64_t count = 1;
    // Set before the loop: dimension_record needs the number of dimensions to tell which record is
    // the descriptor's own (the last one) and where the others go.
    a->dimensions = dimensions;
    for (int32_t k = 0; k < dimensions; ++k) {
        const int64_t lower = bounds[2 * k];
        const int64_t upper = bounds[2 * k + 1];
        // Widening the bounds to int64 keeps upper - lower + 1 from overflowing.
        if (upper < lower) {
            a->dimensions = 0;
            runtime::error_raise(SubscriptOutOfRange);
            return -1;
        }
        const int64_t n = upper - lower + 1;
        // Dividing rather than multiplying keeps the running product from overflowing. The element
        // count stays at most 2^31, which also bounds the byte sum in allocate_elements.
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
    // Whether the bounds or the allocation fails, dimensions ends as 0, so the array again counts
    // as having no storage.
    if (!allocate_elements(a, count)) {
        a->dimensions = 0;
        return false;
    }
    return true;
}

int64_t element_count(BasicArray* a) {
    int64_t count = 1;
    // With dimensions 0 this gives 1. Callers reach it only for arrays that have storage.
    for (int32_t k = 0; k < a->dimensions; ++k) count *= dimension_record(a, k).count;
    return count;
}

void release_elements(BasicArray* a) {
    const int64_t count = element_count(a);
    if (a->kind == ElementKind::String) {
        auto** strings = static_cast<values::BasicString**>(a->descriptor.data);
        // Fixed-length descriptors from string_over_buffer are freed here too; their text goes
        // with the characters block in array_free.
        for (int64_t i = 0; i < count; ++i) values::string_free(strings[i]);
    }
    if (a->kind == ElementKind::Record) {
        auto* records = static_cast<uint8_t*>(a->descriptor.data);
        for (int64_t i = 0; i < count; ++i)
            values::record_release(*a->record, records + i * a->record->struct_bytes);
    }
}

// Every element 0 or blank (a variable-length string empty), the storage kept.
void clear_elements(BasicArray* a) {
    const int64_t count = element_count(a);
    switch (a->kind) {
        case ElementKind::Integer:
        case ElementKind::Long:
        case ElementKind::Single:
        case ElementKind::Double:
            std::memset(a->descriptor.data, 0, size_t(count) * element_bytes(a));
            return;
        case ElementKind::String: {
            // A fixed-length string array is blanked in its characters block, and the descriptors
            // pointing into it stay as they are.
            if (a->characters) {
                std::memset(a->characters, ' ', size_t(count * a->fixed_length));
                return;
            }
            auto** strings = static_cast<values::BasicString**>(a->descriptor.data);
            for (int64_t i = 0; i < count; ++i)
                values::store_string(strings[i], values::blank_string);
            return;
        }
        case ElementKind::Record: {
            auto* records = static_cast<uint8_t*>(a->descriptor.data);
            for (int64_t i = 0; i < count; ++i)
                values::record_clear(*a->record, records + i * a->record->struct_bytes);
            return;
        }
    }
}

// Element `to_index` of `to` takes the value of element `from_index` of `from` (an array of
// the same kind); a variable-length string's descriptor moves, so no text is copied.
void move_element(BasicArray* to, int64_t to_index, BasicArray* from, int64_t from_index) {
    // Both arrays have the same kind, so to's element size serves for from as well.
    const size_t size = element_bytes(to);
    auto* to_bytes = static_cast<uint8_t*>(to->descriptor.data) + to_index * int64_t(size);
    auto* from_bytes = static_cast<uint8_t*>(from->descriptor.data) + from_index * int64_t(size);
    switch (to->kind) {
        case ElementKind::Integer:
        case ElementKind::Long:
        case ElementKind::Single:
        case ElementKind::Double:
            std::memcpy(to_bytes, from_bytes, size);
            return;
        case ElementKind::String: {
            auto** a = reinterpret_cast<values::BasicString**>(to_bytes);
            auto** b = reinterpret_cast<values::BasicString**>(from_bytes);
            // Fixed-length text is copied, because each descriptor belongs to its own array's
            // characters block. Variable-length descriptors are swapped, so the old array receives
            // the new array's fresh string and frees it in array_free.
            if (to->characters)
                std::memcpy((*a)->text, (*b)->text, size_t(to->fixed_length));
            else
                std::swap(*a, *b);
            return;
        }
        case ElementKind::Record:
            values::record_copy_fields(*to->record, to_bytes, from_bytes);
            return;
    }
}

// REDIM PRESERVE: each element of `to` whose subscripts lie within the bounds of `from` too
// takes that element's value.
void keep_elements_in_range(BasicArray* to, BasicArray* from) {
    // A REDIM PRESERVE that changes the number of dimensions keeps nothing, and the new elements
    // stay as allocate_elements made them.
    if (to->dimensions != from->dimensions) return;
    const int32_t n = to->dimensions;
    int32_t index[ArrayMaxDimensions];
    for (int32_t k = 0; k < n; ++k) index[k] = dimension_record(to, k).lower_bound;
    for (int64_t i = 0, count = element_count(to); i < count; ++i) {
        int64_t from_index = 0;
        bool inside = true;
        for (int32_t k = 0; k < n && inside; ++k) {
            const ArrayDimension& d = dimension_record(from, k);
            // Example: old A(0 TO 2) into new A(1 TO 4). Subscript 1 has offset 1 and takes old
            // element 1. Subscript 3 has offset 3, not below count 3, so it stays new.
            const int64_t offset = int64_t(index[k]) - d.lower_bound;
            inside = offset >= 0 && offset < d.count;
            from_index += offset * d.multiplier;
        }
        if (inside) move_element(to, i, from, from_index);
        // The next subscripts in storage order: the first dimension moves fastest.
        for (int32_t k = 0; k < n; ++k) {
            const ArrayDimension& d = dimension_record(to, k);
            // Like an odometer: the first subscript that does not wrap past its upper bound stops
            // the carry.
            if (++index[k] < d.lower_bound + d.count) break;
            index[k] = d.lower_bound;
        }
    }
}

bool has_dimension(BasicArray* a, int32_t dimension) {
    // LBOUND and UBOUND give an array made on first use its storage before the check. The
    // dimension is counted from 1.
    if (!array_ensure_storage(a)) return false;
    if (dimension >= 1 && dimension <= a->dimensions) return true;
    runtime::error_raise(SubscriptOutOfRange);
    return false;
}

}  // namespace

BasicArray* array_new(ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                      int32_t implicit_dimensions, ArrayClass array_class,
                      const values::RecordLayout* record) {
    // dimensions must start at 0, so that the first access goes through array_ensure_storage.
    BasicArray* a = program_new<BasicArray>();
    a->kind = kind;
    a->fixed_length = fixed_length;
    a->implicit_lower = implicit_lower;
    a->implicit_dimensions = implicit_dimensions;
    a->array_class = array_class;
    a->record = record;
    return a;
}

void array_dim(BasicArray* array, std::initializer_list<int32_t> bounds) {
    // While an error is pending, DIM does nothing and the error is left to be reported.
    if (values::error_is_pending()) return;
    if (array->dimensions != 0) {
        runtime::error_raise(DuplicateDefinition);
        return;
    }
    // The bounds come in pairs, so half their number is the dimension count; an odd last value is
    // ignored.
    make(array, bounds.begin(), int32_t(bounds.size() / 2));
}

bool array_ensure_storage(BasicArray* array) {
    if (array->dimensions != 0) return true;
    // implicit_lower -1 marks an array that only DIM makes, so using one without storage is error
    // 9.
    if (array->implicit_lower < 0 || values::error_is_pending()) {
        runtime::error_raise(SubscriptOutOfRange);
        return false;
    }
    int32_t bounds[2 * ArrayMaxDimensions];
    // Example: implicit_lower 0 and two dimensions give bounds (0, 10, 0, 10), 121 elements.
    for (int32_t k = 0; k < array->implicit_dimensions; ++k) {
        bounds[2 * k] = array->implicit_lower;
        bounds[2 * k + 1] = ImplicitUpperBound;
    }
    return make(array, bounds, array->implicit_dimensions);
}

void array_erase(BasicArray* array) {
    if (values::error_is_pending()) return;
    if (array->array_class == StaticArray) {
        // A static array made on first use and never used yet has nothing to clear.
        if (array->dimensions != 0) clear_elements(array);
        return;
    }
    if (array->dimensions == 0) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    array_free(array);
}

void array_free(BasicArray* array) {
    if (array->dimensions == 0) return;
    release_elements(array);
    std::free(array->descriptor.data);
    std::free(array->characters);
    memory_lock_release(array->descriptor.lock);
    // Clearing the whole descriptor drops the data, flags and lock together, and dimensions 0 lets
    // DIM or REDIM make the array again.
    array->descriptor = ArrayDescriptor{};
    array->characters = nullptr;
    array->dimensions = 0;
}

void array_redim(BasicArray* array, std::initializer_list<int32_t> bounds, RedimMode mode) {
    if (values::error_is_pending()) return;
    if (array->array_class == StaticArray) {
        runtime::error_raise(SubscriptOutOfRange);
        return;
    }
    const int32_t dimensions = int32_t(bounds.size() / 2);
    // Here the old storage goes first. If make then fails, the array is left without storage.
    if (mode == RedimClear || array->dimensions == 0) {
        array_free(array);
        make(array, bounds.begin(), dimensions);
        return;
    }
    // For PRESERVE, the old storage is set aside in a copy and the descriptor emptied, so make
    // builds fresh blocks while the old elements stay readable.
    BasicArray old = *array;
    array->descriptor = ArrayDescriptor{};
    array->characters = nullptr;
    // By the time make fails, it has already overwritten the dimension records, so the whole
    // struct is restored, not just the descriptor.
    if (!make(array, bounds.begin(), dimensions)) {
        *array = old;  // out of memory: the array keeps what it had
        return;
    }
    keep_elements_in_range(array, &old);
    // The copy now holds the old blocks, its lock and the strings swapped out of the new array;
    // freeing it releases all of them.
    array_free(&old);
}

int32_t array_lower_bound(BasicArray* array, int32_t dimension) {
    if (!has_dimension(array, dimension)) return 0;
    return dimension_record(array, dimension - 1).lower_bound;
}

int32_t array_upper_bound(BasicArray* array, int32_t dimension) {
    if (!has_dimension(array, dimension)) return 0;
    const ArrayDimension& d = dimension_record(array, dimension - 1);
    // Example: lower bound 1 and count 3 give 3.
    return d.lower_bound + d.count - 1;
}

void* record_placeholder(const values::RecordLayout& layout) {
    // Only the program thread reaches elements, so the table needs no lock.
    struct Placeholder {
        std::unique_ptr<std::max_align_t[]> record;
        std::unique_ptr<uint8_t[]> characters;
    };
    static std::map<const values::RecordLayout*, Placeholder> made;
    // operator[] creates an empty entry for a layout seen for the first time, and the record is
    // built once below.
    Placeholder& p = made[&layout];
    if (!p.record) {
        // The size is rounded up to whole max_align_t units, so the record is aligned for any
        // field. With 16-byte units, struct_bytes 20 takes 2 units.
        const size_t units =
            (size_t(layout.struct_bytes) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        p.record = std::make_unique<std::max_align_t[]>(units);
        // One extra byte, so a layout with no characters still gets a block.
        p.characters = std::make_unique<uint8_t[]>(size_t(layout.characters) + 1);
        values::record_start_over(layout, p.record.get(), p.characters.get());
    }
    return p.record.get();
}

template <>
values::BasicString*& element_placeholder<values::BasicString*>() {
    static values::BasicString* placeholder;
    // Reset on every call, so nothing a previous failed access left in the slot ever shows.
    placeholder = values::blank_string;
    return placeholder;
}

}  // namespace program
