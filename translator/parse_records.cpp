// TYPE ... END TYPE: a record type's fields, one `name AS type` per line.
#include "translator/private/parser_state.h"

namespace basc {

// Reads one field per line until END TYPE and adds the TYPE only once that closer is found.
void Parser::parse_type_block(Block& into) {
    // A field line in error is skipped whole: a TYPE block holds no `:`-separated statements.
    auto skip_line = [this] {
        while (!at(TokenKind::EndOfLine) && !at(TokenKind::EndOfFile)) advance();
    };
    std::unique_ptr<TypeStmt> s;
    begin_statement(s);
    const Position type_at = advance().at;
    // TYPE stands only at module level, outside any open block or single-line IF.
    if (single_line_if_depth_ > 0 || !open_.empty()) {
        error(type_at, "TYPE must stand outside IF, loops and SELECT CASE");
        return skip_statement();
    }
    // The name must be a Name with no type suffix on its last character.
    if (!at(TokenKind::Name) || type_of_suffix(peek().text.back()) != Type::None) {
        error_here("expected the name of the TYPE");
        return skip_statement();
    }
    s->name = advance().text;
    if (!at(TokenKind::EndOfLine)) {
        error_here("expected the end of the line after TYPE " + s->name);
        skip_line();
    }
    for (;;) {
        while (at(TokenKind::EndOfLine) || at(TokenKind::LineNumber)) advance();
        // At the end of the file the error is reported and the TYPE is not added.
        if (at(TokenKind::EndOfFile)) {
            error(type_at, "TYPE " + s->name + " without END TYPE");
            return;
        }
        if (at_keyword(Keyword::End) && peek(1).kind == TokenKind::Keyword &&
            peek(1).keyword == Keyword::Type) {
            advance();
            advance();
            break;
        }
        FieldDecl field;
        field.at = peek().at;
        if (!at(TokenKind::Name)) {
            error_here("expected a field of TYPE " + s->name + " (name AS type) or END TYPE");
            skip_line();
            continue;
        }
        field.name = advance().text;
        if (!expect_keyword(Keyword::As)) {
            skip_line();
            continue;
        }
        field.type_at = peek().at;
        // A Name after AS is a record type's name. Otherwise a built-in type is parsed, and STRING
        // * n gives a fixed length, where 0 means parse_string_length failed.
        if (at(TokenKind::Name)) {
            field.record = advance().text;
        } else {
            field.type = parse_type_name();
            if (field.type == Type::None) {
                skip_line();
                continue;
            }
            if (field.type == Type::String && accept(TokenKind::Star)) {
                field.fixed_length = parse_string_length();
                if (field.fixed_length == 0) {
                    skip_line();
                    continue;
                }
            }
        }
        // Trailing tokens are reported and skipped, but the field is still kept.
        if (!at(TokenKind::EndOfLine) && !at(TokenKind::EndOfFile)) {
            error_here("expected the end of the line after a field, found " + describe(peek()));
            skip_line();
        }
        s->fields.push_back(std::move(field));
    }
    into.push_back(std::move(s));
}

}  // namespace basc
