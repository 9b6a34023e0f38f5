// Expressions: BASIC's static types become C++ types. INTEGER and LONG operations call the
// run time's checked operations; SINGLE and DOUBLE ones are long double arithmetic, rounded
// only where a value is stored or passed; strings are run-time string operations.
#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

namespace {

bool is_int(Repr r) {
    return r == Repr::Int16 || r == Repr::Int32;
}

const char* cpp_comparison(Op op) {
    switch (op) {
        case Op::Equal:
            return "==";
        case Op::NotEqual:
            return "!=";
        case Op::Less:
            return "<";
        case Op::Greater:
            return ">";
        case Op::LessEqual:
            return "<=";
        default:
            return ">=";
    }
}

int comparison_precedence(Op op) {
    return op == Op::Equal || op == Op::NotEqual ? 10 : 9;
}

bool is_comparison(const Expr& e) {
    return e.kind == ExprKind::Binary && operator_info(e.op).rule == OpRule::Comparison;
}

bool arguments_readable_in_place(const Expr& e, bool& saves);

// Whether a string expression can be read where its characters stand: nothing in it makes
// a string or calls a procedure, which could move them. `saves` is set where that spares a
// temporary string (a literal's descriptor, a substring's copy).
bool readable_in_place(const Expr& e, bool& saves) {
    switch (e.kind) {
        case ExprKind::String:
            saves = true;
            return true;
        case ExprKind::Variable:
            if (!e.fields.empty() || !e.symbol || e.symbol->kind == Symbol::Kind::Constant)
                return false;
            for (const ExprPtr& index : e.args)
                if (contains_call(*index)) return false;
            return true;
        case ExprKind::Call:
            if (e.procedure || e.function->view_call.empty()) return false;
            saves = true;
            return arguments_readable_in_place(e, saves);
        case ExprKind::Unary:
        case ExprKind::Binary:
        case ExprKind::Number:
            break;
    }
    return false;
}

// The string arguments of a built-in call readable in place, the others calling nothing.
bool arguments_readable_in_place(const Expr& e, bool& saves) {
    for (const ExprPtr& a : e.args) {
        if (!a) continue;
        const bool readable =
            a->type == Type::String ? readable_in_place(*a, saves) : !contains_call(*a);
        if (!readable) return false;
    }
    return true;
}

}  // namespace

Repr repr_of(Type t) {
    switch (t) {
        case Type::Integer:
            return Repr::Int16;
        case Type::Long:
            return Repr::Int32;
        case Type::Single:
            return Repr::Float;
        case Type::Double:
            return Repr::Double;
        case Type::String:
        case Type::None:
            break;
    }
    return Repr::String;
}

bool contains_call(const Expr& e) {
    if (e.kind == ExprKind::Call) return true;
    for (const ExprPtr& a : e.args)
        if (contains_call(*a)) return true;
    return false;
}

bool is_leaf(const Expr& e) {
    const bool read =
        e.kind == ExprKind::Number || e.kind == ExprKind::String || e.kind == ExprKind::Variable;
    return read && !contains_call(e);
}

Value Generator::before_calls(const Expr& e, bool later_calls) {
    const Value v = expr(e);
    return later_calls && !is_leaf(e) ? spill(v, e.type) : v;
}

std::string Generator::held_target(const Expr& e, bool later_calls) {
    const std::string code = target(e);
    if (!later_calls || !e.subscripted) return code;
    // The element is found (its subscripts checked) before the calls that follow.
    const std::string name = "t" + std::to_string(++spill_count_);
    prelude_.push_back("auto& " + name + " = " + code + ";");
    return name;
}

Value Generator::spill(const Value& v, Type t) {
    const std::string name = "t" + std::to_string(++spill_count_);
    const std::string type =
        t == Type::String ? "values::BasicString* const " : "const " + cpp_type(t) + " ";
    prelude_.push_back(type + name + " = " + convert(v, t) + ";");
    return Value{name, repr_of(t), 0};
}

std::string Generator::in_order(const std::string& code) {
    if (prelude_.empty()) return code;
    std::string lambda = "[&] {";
    for (const std::string& p : prelude_) lambda += " " + p;
    prelude_.clear();
    return lambda + " return " + code + "; }()";
}

std::string operand(const Value& v, int p, bool right) {
    if (v.precedence > p || (right && v.precedence == p)) return "(" + v.code + ")";
    return v.code;
}

std::string Generator::extended(const Value& v) {
    if (v.repr == Repr::Extended) return v.code;
    return "(long double)" + operand(v, 3);
}

std::string Generator::convert(const Value& v, Type t) {
    switch (t) {
        case Type::Integer:
            return v.repr == Repr::Int16 ? v.code : "values::to_int16(" + v.code + ")";
        case Type::Long:
            return is_int(v.repr) ? v.code : "values::to_int32(" + v.code + ")";
        case Type::Single:
            if (v.repr == Repr::Float) return v.code;
            if (is_int(v.repr)) return "float(" + v.code + ")";  // nearest, never out of range
            return "values::to_single(" + v.code + ")";
        case Type::Double:
            if (v.repr == Repr::Double) return v.code;
            if (v.repr == Repr::Extended) return "values::to_double(" + v.code + ")";
            return "double(" + v.code + ")";  // an integer or a float: exact
        default:
            return v.code;
    }
}

std::string Generator::with_temps_released(const std::string& code) {
    if (!uses_temps_) return code;
    return "values::string_release_temps(mark, " + code + ")";
}

Value Generator::expr(const Expr& e) {
    switch (e.kind) {
        case ExprKind::Number: {
            const Repr r = repr_of(e.type);
            return Value{e.literal, r, e.literal[0] == '-' || e.literal[0] == '(' ? 3 : 0};
        }
        case ExprKind::String:
            uses_temps_ = true;
            return Value{"values::string_from_literal(" + cpp_string_literal(e.text) + ", " +
                             std::to_string(e.text.size()) + ")",
                         Repr::String, 0};
        case ExprKind::Variable:
            return variable(e);
        case ExprKind::Call:
            return call(e);
        case ExprKind::Unary:
            return unary(e);
        case ExprKind::Binary:
            return binary(e);
    }
    return Value{};
}

std::string Generator::target(const Expr& e) {
    if (!e.subscripted) {
        std::string code = place(*e.symbol);
        for (const RecordField* f : e.fields) code += "." + record_field(*f);
        return code;
    }
    std::string indices;
    for (const ExprPtr& index : e.args) {
        if (!indices.empty()) indices += ", ";
        const Value i = expr(*index);
        indices += is_int(i.repr) ? i.code : "program::subscript(" + i.code + ")";
    }
    const Symbol& array = *e.symbol;
    // One subscript has an overload of its own, the inner loop of most array algorithms.
    if (e.args.size() > 1) indices = "{" + indices + "}";
    std::string code = "program::element<" +
                       (array.record ? record_struct(*array.record) : cpp_type(e.type)) + ">(" +
                       place(array) + ", " + indices + ")";
    for (const RecordField* f : e.fields) code += "." + record_field(*f);
    return code;
}

// VARPTR$'s argument: the classic type byte (2 INTEGER, 4 SINGLE, 8 DOUBLE, 3 STRING; 20 for
// LONG, which the classic dialect lacks) and where the value lives. A string variable is its
// descriptor.
std::string Generator::variable_reference(const Expr& e) {
    const std::string place_of = target(e);
    switch (e.type) {
        case Type::Integer:
            return "2, &" + place_of;
        case Type::Long:
            return "20, &" + place_of;
        case Type::Single:
            return "4, &" + place_of;
        case Type::Double:
            return "8, &" + place_of;
        case Type::String:
            return "3, " + place_of;
        case Type::None:
            break;
    }
    return "0, nullptr";
}

Value Generator::variable(const Expr& e) {
    return Value{target(e), repr_of(e.type), 0};
}

// The arguments as passed, computed left to right: one computed before an argument that
// calls a function is held first.
std::vector<std::string> Generator::arguments(const std::vector<ExprPtr>& args,
                                              const std::array<Param, MaxParams>& params,
                                              const FunctionRow* numeric_row) {
    std::vector<std::string> codes;
    for (size_t k = 0; k < args.size(); ++k) {
        if (!args[k]) {
            codes.push_back(std::string(params[k].omitted));
            continue;
        }
        const Expr& arg = *args[k];
        const Param& p = params[k];
        if (p.kind == ParamKind::Array) {
            codes.push_back(place(*arg.symbol));
            continue;
        }
        if (p.kind == ParamKind::Variable) {
            codes.push_back("&" + target(arg));
            continue;
        }
        if (p.kind == ParamKind::Target && arg.record) {
            // A record travels as its address and its layout.
            codes.push_back("&" + target(arg) + ", " + record_layout(*arg.record));
            continue;
        }
        if (p.kind == ParamKind::Target || p.kind == ParamKind::StringTarget) {
            // A number travels as its address and its size in bytes.
            const std::string t = target(arg);
            codes.push_back(arg.type == Type::String
                                ? t
                                : "&" + t + ", int32_t(sizeof(" +
                                      std::string(type_info(arg.type).cpp) + "))");
            continue;
        }
        Type passed;
        switch (p.kind) {
            case ParamKind::Integer:
                passed = Type::Integer;
                break;
            case ParamKind::Long:
                passed = Type::Long;
                break;
            case ParamKind::Single:
                passed = Type::Single;
                break;
            case ParamKind::Double:
                passed = Type::Double;
                break;
            case ParamKind::AnyNumber:
                passed = variant_for(*numeric_row, arg.type).passed_as;
                break;
            case ParamKind::LongOrString:
                passed = arg.type == Type::String ? Type::String : Type::Long;
                break;
            default:
                passed = Type::String;
                break;
        }
        Value v = expr(arg);
        bool later_call = false;
        for (size_t j = k + 1; j < args.size(); ++j)
            later_call = later_call || (args[j] && contains_call(*args[j]));
        if (later_call && !is_leaf(arg)) v = spill(v, passed);
        codes.push_back(convert(v, passed));
    }
    return codes;
}

std::string Generator::fill_template(std::string_view call, const std::vector<std::string>& codes,
                                     const std::array<Param, MaxParams>& params,
                                     uint32_t given_mask) {
    std::string code;
    for (size_t i = 0; i < call.size(); ++i) {
        if (call[i] != '{') {
            code += call[i];
            continue;
        }
        const size_t close = call.find('}', i);
        const std::string_view field = call.substr(i + 1, close - i - 1);
        i = close;
        if (field == "mask") {
            code += std::to_string(given_mask);
            continue;
        }
        const bool given_flag = field[0] == '?';
        const size_t k = size_t(field[given_flag ? 1 : 0] - '0');
        const bool given = (given_mask >> k) & 1;
        if (given_flag)
            code += given ? "1" : "0";
        else
            code += given ? codes[k] : std::string(params[k].omitted);
    }
    return code;
}

std::string Generator::view_of(const Expr& e) {
    if (e.kind == ExprKind::String)
        return "values::literal_view(" + cpp_string_literal(e.text) + ", " +
               std::to_string(e.text.size()) + ")";
    if (e.kind == ExprKind::Variable) return "values::view_of(" + target(e) + ")";
    return view_call_code(e);
}

// The other parameters of a view_call are INTEGER or LONG.
std::string Generator::view_call_code(const Expr& e) {
    const FunctionRow& row = *e.function;
    std::vector<std::string> codes;
    for (size_t k = 0; k < e.args.size(); ++k) {
        if (!e.args[k]) {
            codes.push_back(std::string(row.params[k].omitted));
            continue;
        }
        const Expr& a = *e.args[k];
        const Type passed = row.params[k].kind == ParamKind::Integer ? Type::Integer : Type::Long;
        codes.push_back(a.type == Type::String ? view_of(a) : convert(expr(a), passed));
    }
    return fill_template(row.view_call, codes, row.params, (1u << e.args.size()) - 1);
}

std::string Generator::view_saving_temporary(const Expr& e) {
    bool saves = false;
    return readable_in_place(e, saves) && saves ? view_of(e) : "";
}

Value Generator::comparison_in_place(const Expr& e) {
    bool saves = false;
    if (e.args[0]->type != Type::String || !readable_in_place(*e.args[0], saves) ||
        !readable_in_place(*e.args[1], saves) || !saves)
        return Value{};
    const std::string a = view_of(*e.args[0]);
    const std::string b = view_of(*e.args[1]);
    return Value{"values::string_compare(" + a + ", " + b + ") " + cpp_comparison(e.op) + " 0",
                 Repr::Int16, comparison_precedence(e.op)};
}

Value Generator::call(const Expr& e) {
    if (e.procedure) {
        if (e.type == Type::String) uses_temps_ = true;
        return Value{call_code(*e.procedure, e.args), repr_of(e.type), 0};
    }
    const FunctionRow& row = *e.function;
    // A number from strings read in place (INSTR, ASC): no temporaries to make or release.
    bool saves = false;
    if (!row.view_call.empty() && e.type != Type::String && arguments_readable_in_place(e, saves) &&
        saves)
        return Value{view_call_code(e), repr_of(e.type), 0};
    std::string_view call = row.call;
    if (row.params[0].kind == ParamKind::AnyNumber) call = variant_for(row, e.args[0]->type).call;
    for (size_t k = 0; k < e.args.size(); ++k)
        if (row.params[k].kind == ParamKind::LongOrString && e.args[k]->type == Type::String)
            call = row.call_with_string;
    const std::vector<std::string> codes = arguments(e.args, row.params, &row);
    const std::string code = fill_template(call, codes, row.params, (1u << e.args.size()) - 1);
    const Repr r = e.type == Type::Integer  ? Repr::Int16
                   : e.type == Type::Long   ? Repr::Int32
                   : e.type == Type::String ? Repr::String
                                            : Repr::Double;
    if (r == Repr::String) uses_temps_ = true;
    // A template that is only its argument ("{0}") keeps the argument's binding.
    const bool primary =
        code.empty() || code.back() == ')' || row.params[0].kind == ParamKind::None;
    return Value{code, r, primary ? 0 : 3};
}

Value Generator::unary(const Expr& e) {
    const Value a = expr(*e.args[0]);
    switch (e.op) {
        case Op::Identity:
            return a;
        case Op::Negate:
            if (e.type == Type::Integer)
                return Value{"values::neg_int16(" + a.code + ")", Repr::Int16, 0};
            if (e.type == Type::Long)
                return Value{"values::neg_int32(" + a.code + ")", Repr::Int32, 0};
            return Value{"-" + (a.repr == Repr::Extended ? operand(a, 2) : "(" + extended(a) + ")"),
                         Repr::Extended, 3};
        default: {  // NOT
            const bool is_long = e.type == Type::Long;
            const std::string x = convert(a, is_long ? Type::Long : Type::Integer);
            return Value{std::string(is_long ? "int32_t" : "int16_t") + "(~" +
                             operand(Value{x, Repr::Int32, a.precedence}, 2) + ")",
                         is_long ? Repr::Int32 : Repr::Int16, 0};
        }
    }
}

Value Generator::compare(const Value& a, Op op, const Value& b) {
    const int p = comparison_precedence(op);
    const std::string cmp = cpp_comparison(op);
    if (a.repr == Repr::String)
        return Value{"values::string_compare(" + a.code + ", " + b.code + ") " + cmp + " 0",
                     Repr::Int16, p};
    // C++ compares in the wider operand's type, exactly, except a LONG with a float: the
    // float cannot hold every LONG, so both become long double.
    const bool float_with_long = (a.repr == Repr::Float && b.repr == Repr::Int32) ||
                                 (a.repr == Repr::Int32 && b.repr == Repr::Float);
    if (!float_with_long)
        return Value{operand(a, p) + " " + cmp + " " + operand(b, p, true), Repr::Int16, p};
    return Value{operand(Value{extended(a), Repr::Extended, 3}, p) + " " + cmp + " " +
                     operand(Value{extended(b), Repr::Extended, 3}, p, true),
                 Repr::Int16, p};
}

Value Generator::int_arithmetic(const Expr& e, const Value& a, const Value& b) {
    const bool is_long = e.type == Type::Long;
    const std::string x = convert(a, e.type);
    const std::string y = convert(b, e.type);
    const char* suffix = is_long ? "_int32(" : "_int16(";
    std::string name;
    switch (e.op) {
        case Op::Add:
            name = "values::add";
            break;
        case Op::Subtract:
            name = "values::sub";
            break;
        case Op::Multiply:
            name = "values::mul";
            break;
        case Op::IntDivide:
            name = "values::int_divide";
            break;
        default:
            name = "values::mod";
            break;
    }
    return Value{name + suffix + x + ", " + y + ")", is_long ? Repr::Int32 : Repr::Int16, 0};
}

Value Generator::binary(const Expr& e) {
    if (is_comparison(e)) {
        const Value c = comparison_in_place(e);
        if (!c.code.empty()) return Value{"values::truth(" + c.code + ")", Repr::Int16, 0};
    }
    Value a = expr(*e.args[0]);
    // A computed left operand is held in its type while the right one calls a function.
    if (contains_call(*e.args[1]) && !is_leaf(*e.args[0])) a = spill(a, e.args[0]->type);
    const Value b = expr(*e.args[1]);
    const OperatorInfo& info = operator_info(e.op);
    switch (info.rule) {
        case OpRule::Comparison: {
            const Value c = compare(a, e.op, b);
            return Value{"values::truth(" + c.code + ")", Repr::Int16, 0};
        }
        case OpRule::Logical: {
            const bool is_long = e.type == Type::Long;
            const Type t = is_long ? Type::Long : Type::Integer;
            const Value x{convert(a, t), Repr::Int32,
                          a.repr == Repr::Int16 || a.repr == Repr::Int32 ? a.precedence : 0};
            const Value y{convert(b, t), Repr::Int32,
                          b.repr == Repr::Int16 || b.repr == Repr::Int32 ? b.precedence : 0};
            std::string code;
            switch (e.op) {
                case Op::And:
                    code = operand(x, 11) + " & " + operand(y, 11, true);
                    break;
                case Op::Or:
                    code = operand(x, 13) + " | " + operand(y, 13, true);
                    break;
                case Op::Xor:
                    code = operand(x, 12) + " ^ " + operand(y, 12, true);
                    break;
                case Op::Eqv:
                    code = "~(" + operand(x, 12) + " ^ " + operand(y, 12, true) + ")";
                    break;
                default:  // IMP
                    code = "~" + operand(x, 2) + " | " + operand(y, 13, true);
                    break;
            }
            return Value{std::string(is_long ? "int32_t(" : "int16_t(") + code + ")",
                         is_long ? Repr::Int32 : Repr::Int16, 0};
        }
        case OpRule::IntegerOnly:
            return int_arithmetic(e, a, b);
        case OpRule::AtLeastSingle:
            if (e.op == Op::Divide)
                return Value{"values::divide(" + a.code + ", " + b.code + ")", Repr::Extended, 0};
            // The power rounds in its own type at every step: its result is that type's.
            if (e.type == Type::Double)
                return Value{"values::power_double(" + a.code + ", " + b.code + ")", Repr::Double,
                             0};
            return Value{"values::power_single(" + a.code + ", " + b.code + ")", Repr::Float, 0};
        case OpRule::Widest:
            break;
    }
    if (e.type == Type::String) {
        uses_temps_ = true;
        return Value{"values::string_concat(" + a.code + ", " + b.code + ")", Repr::String, 0};
    }
    if (is_integer(e.type)) return int_arithmetic(e, a, b);
    // SINGLE or DOUBLE: long double arithmetic. One long double operand makes C++ compute
    // in long double; with none, the left one is widened.
    const int p = e.op == Op::Multiply ? 5 : 6;
    const char* op = e.op == Op::Multiply ? " * " : e.op == Op::Add ? " + " : " - ";
    Value left = a;
    if (a.repr != Repr::Extended && b.repr != Repr::Extended)
        left = Value{extended(a), Repr::Extended, 3};
    return Value{operand(left, p) + op + operand(b, p, true), Repr::Extended, p};
}

std::string Generator::bool_of(const Expr& e) {
    if (is_comparison(e)) {
        const Value c = comparison_in_place(e);
        if (!c.code.empty()) return c.code;
        return compare(expr(*e.args[0]), e.op, expr(*e.args[1])).code;
    }
    const Value v = expr(e);
    return operand(v, 10) + " != 0";
}

std::string Generator::condition(const Expr& e) {
    const std::string test = bool_of(e);
    return in_order(with_temps_released(test));
}

}  // namespace basc
