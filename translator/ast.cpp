// Making tree nodes.
#include "translator/ast.h"

namespace basc {

// Returns a node with only its kind and place set; every other field keeps its default (op Add,
// type None, null links), so the parser must fill in text and args itself.
ExprPtr make_expr(ExprKind kind, Position at) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->at = at;
    return e;
}

Position start_of(const Expr& e) {
    // A binary node's own place is its operator, so this walks down the left operand: in `a + b *
    // c` it returns where `a` starts. A Binary node must have a non-null args[0].
    return e.kind == ExprKind::Binary ? start_of(*e.args[0]) : e.at;
}

std::vector<Block*> child_blocks(Stmt& s) {
    std::vector<Block*> blocks;
    switch (s.kind) {
        // The pointers point into `s`, so they stay valid only while `s` lives and its branch or
        // case vectors are not resized.
        case StmtKind::If: {
            auto& x = static_cast<IfStmt&>(s);
            for (IfBranch& b : x.branches) blocks.push_back(&b.body);
            // The else block is added even when has_else is false; it is then empty and adds no
            // statements.
            blocks.push_back(&x.else_body);
            break;
        }
        case StmtKind::For:
            blocks.push_back(&static_cast<ForStmt&>(s).body);
            break;
        case StmtKind::While:
            blocks.push_back(&static_cast<WhileStmt&>(s).body);
            break;
        case StmtKind::Do:
            blocks.push_back(&static_cast<DoStmt&>(s).body);
            break;
        case StmtKind::Select: {
            auto& x = static_cast<SelectStmt&>(s);
            for (CaseClause& c : x.cases) blocks.push_back(&c.body);
            blocks.push_back(&x.else_body);
            break;
        }
        case StmtKind::Procedure:
            blocks.push_back(&static_cast<ProcedureStmt&>(s).body);
            break;
        // A new StmtKind whose statements hold a block must get a case above, or
        // for_each_statement will skip the statements inside it.
        case StmtKind::Label:
        case StmtKind::Declare:
        case StmtKind::Call:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::Assign:
        case StmtKind::Print:
        case StmtKind::Input:
        case StmtKind::Exit:
        case StmtKind::Goto:
        case StmtKind::Gosub:
        case StmtKind::Return:
        case StmtKind::OnJump:
        case StmtKind::End:
        case StmtKind::Dim:
        case StmtKind::Erase:
        case StmtKind::Const:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::Data:
        case StmtKind::Read:
        case StmtKind::Restore:
        case StmtKind::Swap:
        case StmtKind::Randomize:
        case StmtKind::ViewPrint:
        case StmtKind::TypeDef:
        case StmtKind::OnError:
        case StmtKind::Resume:
        case StmtKind::Builtin:
            break;  // statements that hold no others
    }
    return blocks;
}

}  // namespace basc
