// The baseline of the start-up measurement: the least a freeglut + GLEW program does to show
// one 640 x 400 texture in a 640 x 400 window.
#include <GL/glew.h>
// (kept apart so that include sorting leaves GLEW first)
#include <GL/freeglut.h>

#include <vector>

namespace {

GLuint texture = 0;

void display() {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glEnd();
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(640, 400);
    glutCreateWindow("Untitled");
    glewInit();
    std::vector<unsigned> pixels(640 * 400, 0xFFAAAAAAu);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 640, 400, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glutDisplayFunc(display);
    glutMainLoop();
}
