public class My-Program {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
